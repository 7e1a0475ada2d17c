// The stage select: one open world at a time with its seven stages, their marks, ranks and names,
// a rotating cursor over the stage row or the world row, the start of a stage with its world's
// music, and the way back to the title.
#include <cstdio>

#include "menus/scenes.h"
#include "menus/stage_select_state.h"
#include "play/play_scene.h"
#include "play/play_state.h"
#include "shell/frame_loop.h"
#include "shell/input.h"
#include "shell/resources.h"
#include "shell/saved_data.h"

namespace {

constexpr int32_t WORLD_ROW_OFFSET = 10;  // cursor 11..17: on the world row, back to stage cursor - 10

constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr uint32_t CURSOR_TURN_PER_FRAME = 364;

constexpr float DEPTH_BACK = 32767.0f;
constexpr float DEPTH_BANNER = 32759.0f;
constexpr float DEPTH_PORTRAIT = 32758.0f;
constexpr float DEPTH_CHIPS = 32757.0f;
constexpr float DEPTH_NAMES = 32747.0f;
constexpr float DEPTH_DESCRIPTION = 32742.0f;

struct TextOrigin {
    int32_t x, y;
};
constexpr TextOrigin STAGE_NAME_ORIGIN[STAGES_PER_WORLD] = {
    {11, 190}, {51, 280}, {111, 210}, {151, 297}, {211, 190}, {251, 280}, {311, 210},
};

bool onStageRow(int32_t cursor) { return cursor >= 1 && cursor <= STAGES_PER_WORLD; }
bool onWorldRow(int32_t cursor) {
    return cursor >= 1 + WORLD_ROW_OFFSET && cursor <= STAGES_PER_WORLD + WORLD_ROW_OFFSET;
}

// Marks and the cursor over a stage share its corner: the stages zigzag along the row.
float stageX(int32_t stage) { return float(50 * stage - 27); }
float stageY(int32_t stage) { return stage % 2 == 1 ? 170.0f : 260.0f; }

void quad(int32_t slot, LunaRect src, LunaRect dst, float depth) {
    LunaSprite::QueueQuad(spriteOf(slot), dst, depth, WHITE, src);
}

void text(const char* bytes, int32_t x, int32_t y, float depth) {
    LunaFontSprite2D::QueueText(g_fontSpriteTable[0], bytes, x, y, depth, WHITE);
}

void moveCursor(StageSelectState& s, ButtonBits pressed) {
    if (onStageRow(s.cursor)) {
        if (pressed & BUTTON_RIGHT) {
            s.cursor = s.cursor == STAGES_PER_WORLD ? 1 : s.cursor + 1;
            LunaSound::PlayOnce(g_seMenuFocus, 0);
        }
        if (pressed & BUTTON_LEFT) {
            s.cursor = s.cursor == 1 ? STAGES_PER_WORLD : s.cursor - 1;
            LunaSound::PlayOnce(g_seMenuFocus, 0);
        }
        if (pressed & BUTTON_UP) {
            s.cursor += WORLD_ROW_OFFSET;
            LunaSound::PlayOnce(g_seMenuFocus, 0);
        }
    } else if (onWorldRow(s.cursor)) {
        // A change of world puts the cursor on stage 1 of the new world.
        if (pressed & BUTTON_RIGHT) {
            s.world += 1;
            s.cursor = 1 + WORLD_ROW_OFFSET;
            if (s.worldsOpen != 1) LunaSound::PlayOnce(g_seBook, 0);
        }
        if (pressed & BUTTON_LEFT) {
            s.world -= 1;
            s.cursor = 1 + WORLD_ROW_OFFSET;
            if (s.worldsOpen != 1) LunaSound::PlayOnce(g_seBook, 0);
        }
        if (s.world == s.worldsOpen + 1) {
            s.world = 1;
        } else if (s.world == 0) {
            s.world = s.worldsOpen;
        }
        if (pressed & BUTTON_DOWN) s.cursor -= WORLD_ROW_OFFSET;
    }
}

void startChosenStage(StageSelectState& s) {
    s.portrait = PORTRAIT_NORMAL;
    g_scene = SCENE_PLAY;
    if (g_playResourcesLoaded == 0) {
        loadPlayResources();
        g_playResourcesLoaded = 1;
    }
    changeMusic(worldMusic(s.world));
    char path[64];
    std::snprintf(path, sizeof path, "stage/%d-%d.dat", s.world, s.cursor);
    // Every way back from play empties the list already; emptying it here as well means a stage
    // can never start on top of objects left from another.
    freeStageObjects();
    startStage(&g_playState, path);
    // Starting counts no try: the play scene counts each attempt when it ends.
    g_playState.tries = g_stageRecords[stageIndex(s.world, s.cursor)].tries;
}

void goBackToTitle() {
    LunaSound::StopAndRewind(g_bgm, 0);
    g_scene = SCENE_TITLE;
    g_titleReady = 0;
    releaseSprite(SPRITE_STAGEBG);
    releaseSprite(SPRITE_STAGESELECT_ONCHIP);
    releaseSprite(SPRITE_PORTRAIT);
    g_stageSelectReady = 0;
}

constexpr int32_t SCENE_SLOTS[] = {SPRITE_STAGESELECT, SPRITE_STAGEBG, SPRITE_STAGESELECT_ONCHIP,
                                   SPRITE_PORTRAIT};

void drawFrame() {
    for (int32_t slot : SCENE_SLOTS) LunaSprite::ClearQueue(spriteOf(slot));
    LunaFontSprite2D::ClearQueue(g_fontSpriteTable[0]);
    drawStageSelect(&g_stageSelect);
    for (int32_t slot : SCENE_SLOTS) LunaSprite::UploadQueue(spriteOf(slot));
    LunaFontSprite2D::UploadQueue(g_fontSpriteTable[0]);
    if (Luna3D::BeginScene()) {
        for (int32_t slot : SCENE_SLOTS) LunaSprite::Draw(spriteOf(slot));
        LunaFontSprite2D::Draw(g_fontSpriteTable[0]);
        Luna3D::EndScene();
    }
}

// Mark and rank icon of one stage, from its record.
void drawStageMark(const StageRecord& record, int32_t stage) {
    const float x = stageX(stage), y = stageY(stage);
    float markX = 76;  // not cleared
    if (record.clears >= 1) markX = record.bestRank <= 2 ? 224 : 150;
    quad(SPRITE_STAGESELECT_ONCHIP, {markX, 0, 74, 72}, {x, y, 76, 72}, DEPTH_CHIPS);
    // A rank outside 1..5 can only come from an edited save; it shows as no rank.
    const int32_t rank = record.bestRank >= 1 && record.bestRank <= 5 ? record.bestRank : 0;
    quad(SPRITE_STAGESELECT_ONCHIP, {float(38 * (5 - rank)), 72, 38, 34}, {x, y, 38, 34}, DEPTH_CHIPS);
}

}  // namespace

void initStageSelect() {
    loadSprite(SPRITE_STAGESELECT_ONCHIP, "img/stageselect_onchip.png");
    loadSprite(SPRITE_STAGEBG, "img/stagebg.png");
    loadSprite(SPRITE_PORTRAIT, "img/st_kestra.png");
    countOpenWorlds(&g_stageSelect);
    LunaSound::SetVolumePercent(g_seBook, float(g_playState.volume.seVolume), 0);
}

void updateStageSelect() {
    StageSelectState& s = g_stageSelect;
    const ButtonBits pressed = g_inputPressed;
    moveCursor(s, pressed);

    // A confirm and a way back in one frame: the confirm wins and the stage is played. Going
    // back as well would leave the stage just started behind the title.
    bool started = false;
    if ((pressed & BUTTON_CONFIRM) && onStageRow(s.cursor)) {
        startChosenStage(s);
        started = true;
    }

    drawFrame();

    if (!started && ((pressed & BUTTON_R1) || LunaInput::IsKeyDown(LUNA_KEY_ESCAPE))) goBackToTitle();
}

void drawStageSelect(StageSelectState* state) {
    StageSelectState& s = *state;
    const int32_t w = s.world - 1;  // 0..9

    quad(SPRITE_STAGESELECT, {0, 0, 640, 480}, {0, 0, 640, 480}, DEPTH_BACK);
    quad(SPRITE_STAGEBG, {float(560 * (w % 3)), float(110 + 480 * (w / 3)), 560, 270}, {0, 110, 640, 300},
         DEPTH_BACK);
    quad(SPRITE_STAGESELECT, {float(236 * (w % 4)), float(535 + 90 * (w / 4)), 236, 90}, {40, 10, 236, 90},
         DEPTH_BANNER);

    // An arrow lights for the frame in which its direction changes the world.
    const bool worldRow = s.cursor > WORLD_ROW_OFFSET;
    const bool leftLit = worldRow && (g_inputPressed & BUTTON_LEFT);
    const bool rightLit = worldRow && (g_inputPressed & BUTTON_RIGHT);
    quad(SPRITE_STAGESELECT_ONCHIP, {leftLit ? 334.0f : 298.0f, 0, 36, 50}, {2, 48, 36, 50}, DEPTH_CHIPS);
    quad(SPRITE_STAGESELECT_ONCHIP, {rightLit ? 334.0f : 298.0f, 50, 36, 50}, {289, 48, 36, 50}, DEPTH_CHIPS);

    quad(SPRITE_PORTRAIT, {float(220 * s.portrait), 0, 220, 370}, {420, 90, 220, 370}, DEPTH_PORTRAIT);

    s.clearedCount = 0;
    for (int32_t stage = 1; stage <= STAGES_PER_WORLD; ++stage) {
        const StageRecord& record = g_stageRecords[stageIndex(s.world, stage)];
        drawStageMark(record, stage);
        if (record.clears >= 1) s.clearedCount += 1;
    }

    for (int32_t stage = 1; stage <= STAGES_PER_WORLD; ++stage) {
        const TextOrigin& origin = STAGE_NAME_ORIGIN[stage - 1];
        text(g_stageTitles[stageIndex(s.world, stage)].name, origin.x, origin.y, DEPTH_NAMES);
    }

    quad(SPRITE_STAGESELECT_ONCHIP, {0, 106, 384, 103}, {40, 350, 384, 103}, DEPTH_CHIPS);
    if (onStageRow(s.cursor)) {
        text(g_stageTitles[stageIndex(s.world, s.cursor)].description, 62, 358, DEPTH_DESCRIPTION);
    }

    s.cursorAngle += CURSOR_TURN_PER_FRAME;
    const LunaRect cursorDst = onStageRow(s.cursor) ? LunaRect{stageX(s.cursor), stageY(s.cursor), 76, 72}
                                                    : LunaRect{80, 30, 76, 72};
    LunaSprite::QueueRotatedQuad(spriteOf(SPRITE_STAGESELECT_ONCHIP), cursorDst, DEPTH_CHIPS, WHITE,
                                 s.cursorAngle, 0, 0, {0, 0, 76, 72});

    quad(SPRITE_STAGESELECT, {float(144 + 50 * s.clearedCount), 480, 50, 55}, {420, 36, 50, 55}, DEPTH_BACK);
    quad(SPRITE_STAGESELECT, {644, 480, 50, 55}, {475, 36, 50, 55}, DEPTH_BACK);
    quad(SPRITE_STAGESELECT, {494, 480, 50, 55}, {530, 36, 50, 55}, DEPTH_BACK);
}
