// The play scene: loading its resources once, starting and restarting a stage, and the play frame,
// which queues everything first and only then moves the objects, so each frame shows the state the
// previous one left. Also the pause test and the pause menu's choices.
#include "play/play_scene.h"

#include <cstring>

#include "menus/stage_select_state.h"
#include "platform/luna.h"
#include "play/clear_sequence.h"
#include "play/object_base.h"
#include "play/play_hud.h"
#include "play/play_state.h"
#include "play/stage_effects.h"
#include "play/stage_loader.h"
#include "shell/frame_loop.h"
#include "shell/input.h"
#include "shell/resources.h"
#include "shell/saved_data.h"

namespace {

// Clear, upload and draw order of the play screen, back to front.
constexpr int32_t PLAY_SLOTS[] = {
    SPRITE_STAGEBG, SPRITE_MAPCHIP,     SPRITE_OBJECTCHIP, SPRITE_MAIN,      SPRITE_DOPPELGANGER,
    SPRITE_HEROINE, SPRITE_STAGEEFFECT, SPRITE_STAGECLEAR, SPRITE_NEXTWORLD,
};

struct PlaySprite {
    int32_t slot;
    const char* file;
};
constexpr PlaySprite PLAY_SPRITES[] = {
    {SPRITE_MAPCHIP, "img/mapchip.png"},
    {SPRITE_OBJECTCHIP, "img/objectchip.png"},
    {SPRITE_HEROINE, "img/kestra.png"},
    {SPRITE_DOPPELGANGER, "img/dopperukestra.png"},
    {SPRITE_MAIN, "img/main.png"},
    {SPRITE_STAGEEFFECT, "img/stageeffect.png"},
    {SPRITE_STAGECLEAR, "img/stageclear.png"},
};

constexpr int32_t MAX_TRIES = 99;
constexpr int32_t PAUSE_PANEL_START = -400;
constexpr int32_t PAUSE_PANEL_STEP = 40;
constexpr const char* STAGE_SELECT_MUSIC = "BGM/BGM02.ogg";

enum PauseItem : int32_t { PAUSE_RESUME = 0, PAUSE_STAGE_SELECT = 1, PAUSE_RETRY = 2, PAUSE_ITEMS = 3 };

StageRecord* currentStageRecord() { return getStageRecord(g_stageSelect.world, g_stageSelect.cursor); }

void eachPlaySprite(void (*call)(LunaSpriteHandle)) {
    for (int32_t slot : PLAY_SLOTS) call(spriteOf(slot));
}

void leaveForStageSelect() {
    freeStageObjects();
    g_scene = SCENE_STAGE_SELECT;
    g_playState.subState = PLAY_RUNNING;
    if (g_stageSelect.portrait != PORTRAIT_FAILED) g_stageSelect.portrait = PORTRAIT_NORMAL;
    changeMusic(STAGE_SELECT_MUSIC);
    if (g_playState.tries < MAX_TRIES) g_playState.tries += 1;
    // The result panel ranks a clear before it is confirmed; a rank is stored only with its clear.
    g_playState.bestRank = currentStageRecord()->bestRank;
    writeAttemptRecord(&g_playState);
    writeSaveData();
}

// A retry from the next-world screen: the clear behind it ended and counted the attempt, so the
// new one starts as from the stage select, with no try counted and the world's music again.
void retryAfterRecordedClear() {
    dropNextWorldScreen();
    freeStageObjects();
    char path[sizeof(g_playState.stagePath)];
    std::memcpy(path, g_playState.stagePath, sizeof(path));
    startStage(&g_playState, path);
    g_playState.tries = currentStageRecord()->tries;
    changeMusic(worldMusic(g_stageSelect.world));
}

void runPauseMenu() {
    PlayState& s = g_playState;
    if ((g_inputPressed & BUTTON_R1) || LunaInput::IsKeyDown(LUNA_KEY_ESCAPE)) s.subState = PLAY_PAUSED;
    if (s.subState != PLAY_PAUSED) return;

    if (g_inputPressed & BUTTON_DOWN) s.pauseCursor += 1;
    if (g_inputPressed & BUTTON_UP) s.pauseCursor -= 1;
    if (s.pauseCursor < 0) s.pauseCursor = PAUSE_ITEMS - 1;
    if (s.pauseCursor >= PAUSE_ITEMS) s.pauseCursor = 0;

    if (g_inputPressed & BUTTON_CONFIRM) {
        switch (s.pauseCursor) {
            case PAUSE_RESUME:
                s.subState = PLAY_RUNNING;
                s.pausePanelX = PAUSE_PANEL_START;
                break;
            // The pause test runs during the next-world screen too, after the clear was recorded:
            // leaving then is the screen's own way out, and a retry starts a fresh attempt.
            case PAUSE_STAGE_SELECT:
                if (nextWorldScreenShows())
                    leaveNextWorldScreen();
                else
                    leaveForStageSelect();
                break;
            case PAUSE_RETRY:
                if (nextWorldScreenShows())
                    retryAfterRecordedClear();
                else
                    restartStage(&g_playState);
                s.subState = PLAY_RUNNING;
                break;
        }
    }
    // Ends every frame that reached the cursor, the frame of a choice too.
    if (s.pausePanelX < 0) s.pausePanelX += PAUSE_PANEL_STEP;
}

}  // namespace

void loadPlayResources() {
    for (const PlaySprite& sprite : PLAY_SPRITES) loadSprite(sprite.slot, sprite.file);
    for (int32_t i = 0; i < PLAY_SOUND_COUNT; ++i)
        g_playSe[i] = LunaSound::CreateFromFile(PLAY_SOUND_FILES[i], 0, 1, 1, 1);
    applyEffectVolumeToPlaySounds();

    auto* banner = new cEffectStageStart;
    banner->id = EFFECT_START_BANNER;
    banner->state = 1;
    banner->visible = 1;
    banner->counter = 0;
    banner->Init(-570, 200);
    g_effectList.push_back(banner);

    auto* panel = new cEffectStageClearBase;
    panel->id = EFFECT_RESULT_PANEL;
    panel->visible = 0;
    panel->counter = 0;
    panel->Init(640, 0);
    g_effectList.push_back(panel);

    auto* background = new cStageBase;
    background->id = EFFECT_BACKGROUND;
    background->visible = 1;
    background->Init(0, 0);
    g_effectList.push_back(background);
}

void applyEffectVolumeToPlaySounds() {
    for (LunaSoundHandle se : g_playSe)
        LunaSound::SetVolumePercent(se, float(g_playState.volume.seVolume), 0);
}

void startStage(PlayState* state, const char* path) {
    state->moves = 0;
    state->starsLeft = 0;
    state->pausePanelX = PAUSE_PANEL_START;
    // Kept for the restart; a path too long for the buffer is cut, never overrun.
    std::strncpy(state->stagePath, path, sizeof(state->stagePath) - 1);
    state->stagePath[sizeof(state->stagePath) - 1] = '\0';
    state->alive = 1;
    state->frames = 0;
    state->seconds = 0;
    state->resultCounter = 0;

    const StageRecord* record = currentStageRecord();
    state->tries = record->tries;
    state->clears = record->clears;
    state->bestMoves = record->bestMoves;
    state->bestRank = record->bestRank;
    state->bestSeconds = record->bestSeconds;
    if (state->tries < MAX_TRIES) state->tries += 1;

    loadStage(state->stagePath);

    for (cEffectObjectBase* effect : g_effectList) {
        if (effect->id == EFFECT_START_BANNER) {
            effect->Init(-570, 200);
            effect->state = 1;
        } else if (effect->id == EFFECT_RESULT_PANEL) {
            effect->state = 100;
            effect->Init(640, 0);
        }
    }
}

void restartStage(PlayState* state) {
    freeStageObjects();
    char path[sizeof(state->stagePath)];
    std::memcpy(path, state->stagePath, sizeof(path));
    startStage(state, path);
    writeAttemptRecord(state);
    writeSaveData();
}

void freeStageObjects() { deleteAllObjects(); }

void writeAttemptRecord(const PlayState* state) {
    StageRecord* record = currentStageRecord();
    record->tries = state->tries;
    record->clears = state->clears;
    record->bestMoves = state->bestMoves;
    record->bestRank = state->bestRank;
    record->bestSeconds = state->bestSeconds;
}

void updatePlay() {
    eachPlaySprite(LunaSprite::ClearQueue);
    drawObjects();
    drawEffects();
    drawPlayHud(&g_playState);
    if (g_playState.subState == PLAY_PAUSED) drawPauseMenu(&g_playState);
    eachPlaySprite(LunaSprite::UploadQueue);

    if (g_playState.subState == PLAY_RUNNING) {
        updateObjects();
        interactObjects();
        eraseRemovedObjects();
        saveObjectPositions();
        if (g_playState.frames < MAX_FRAMES) g_playState.frames += 1;
    }
    updateEffects();
    const bool clearEnded = g_playState.starsLeft == 0 && runClearSequence();

    if (Luna3D::BeginScene()) {
        eachPlaySprite(LunaSprite::Draw);
        Luna3D::EndScene();
    }
    // The confirm that ended a clear is the frame's only choice: a pause key with it must not act
    // on the menu (a second try, a reload behind the stage select or the next-world screen, or the
    // objects running on).
    if (clearEnded) return;
    if (g_playState.alive == 0) restartStage(&g_playState);
    runPauseMenu();
}
