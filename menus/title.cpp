// The title: the intro slides in the panel, the logo and the four-item menu; from the menu the
// player starts the game, views the records of the open worlds, sets the two volumes and the keys,
// or quits. Each frame draws first and then handles the input.
#include "menus/title.h"

#include <algorithm>

#include "menus/key_config.h"
#include "menus/scenes.h"
#include "menus/stage_select_state.h"
#include "play/play_scene.h"
#include "play/play_state.h"
#include "shell/frame_loop.h"
#include "shell/input.h"
#include "shell/resources.h"
#include "shell/saved_data.h"

// Being global, it outlives a visit to the stage select, so initTitle and resetTitle put back what
// must start afresh. recordsWorldCount has no usable value until initTitle fills it.
TitleState g_titleState;

namespace {

constexpr uint32_t WHITE = 0xFFFFFFFF;
// One depth for the whole scene: at equal depth the quad queued later lies on top, so the order of
// the draw calls decides what covers what.
constexpr float DEPTH = 32767.0f;
// placeQuad counts 65536 to a full turn, so 364 is about 2 degrees a frame and about 180 frames a
// turn. It looks at the low 16 bits alone, so the angle may grow and wrap freely.
constexpr uint32_t CURSOR_TURN_PER_FRAME = 364;

// Regions of img/title.png.
constexpr LunaRect MENU_BACKGROUND = {0, 0, 640, 480};
constexpr LunaRect INTRO_PANEL = {0, 480, 576, 422};
constexpr LunaRect LOGO = {640, 0, 587, 209};
constexpr LunaRect MENU_LABEL[4] = {
    {640, 209, 141, 47},  // Start
    {640, 256, 154, 47},  // Records
    {640, 303, 147, 54},  // Options
    {640, 357, 109, 47},  // Quit
};
constexpr LunaRect ROTATING_CURSOR = {794, 209, 74, 74};
constexpr LunaRect RECORDS_BACKGROUND = {1408, 0, 640, 480};
constexpr LunaRect OPTIONS_BACKGROUND = {1408, 480, 640, 480};
constexpr LunaRect OPTIONS_PANEL = {576, 480, 157, 450};
constexpr LunaRect VOLUME_FRAME = {976, 520, 202, 105};
constexpr LunaRect AFTER_VOLUME = {1216, 480, 30, 40};
constexpr LunaRect CONFIG_LEFT_PANEL = {733, 480, 243, 449};
constexpr LunaRect CONFIG_TOP_PANEL = {576, 929, 400, 83};

LunaRect volumeDigit(int32_t d) { return {float(976 + 24 * d), 480, 24, 40}; }
LunaRect recordDigit(int32_t d) { return {float(640 + 21 * d), 436, 21, 29}; }
// The icons run from the worst rank to the best: rank 5 is at x 640, rank 1 at 792. Only 1 to 5
// give a valid cell, so the caller checks the range.
LunaRect rankIcon(int32_t rank) { return {float(830 - 38 * rank), 403, 38, 33}; }

void quad(int32_t slot, const LunaRect& src, float x, float y) {
    LunaSprite::QueueQuad(spriteOf(slot), LunaRect{x, y, src.w, src.h}, DEPTH, WHITE, src);
}

// x and y are the corner of the unturned square; with both centre offsets 0 it turns about its
// middle. The angle is only read here, the calling page advances it.
void rotatingCursor(float x, float y) {
    LunaSprite::QueueRotatedQuad(spriteOf(SPRITE_TITLE), LunaRect{x, y, 74, 74}, DEPTH, WHITE,
                                 g_titleState.cursorAngle, 0, 0, ROTATING_CURSOR);
}

void playFocus() { LunaSound::PlayOnce(g_seMenuFocus, 0); }

// The digits of value from the highest place down, leading zeros included. A value that does not
// fit (only an edited file holds one) shows as the nearest that does.
template <typename Cell>
void digits(int32_t value, int32_t places, float x, float y, float pitch, Cell cell) {
    // With 3 places the limit is 1000: 45 is drawn as 0, 4, 5 and 1234 as 999. Ten places or more
    // would overflow the int32_t limit.
    int32_t limit = 1;
    for (int32_t i = 0; i < places; ++i) limit *= 10;
    value = std::clamp(value, 0, limit - 1);
    for (int32_t place = places - 1, i = 0; place >= 0; --place, ++i) {
        int32_t divisor = 1;
        for (int32_t k = 0; k < place; ++k) divisor *= 10;
        quad(SPRITE_TITLE, cell((value / divisor) % 10), x + pitch * float(i), y);
    }
}

// Draws the menu and also moves the intro on by one step, so it must run once a frame. The slides
// count frames, not time.
void drawMainMenu() {
    TitleState& t = g_titleState;
    quad(SPRITE_TITLE, MENU_BACKGROUND, 0, 0);
    quad(SPRITE_TITLE, INTRO_PANEL, float(t.panelX), 58);
    // The test comes before the step, so each slide ends just past its bound: the panel goes from
    // 680 to 60 in 155 frames, the logo from -1200 to 10 in 121.
    if (t.panelX >= 64) t.panelX -= 4;
    if (t.logoX <= 0) t.logoX += 10;
    quad(SPRITE_TITLE, LOGO, float(t.logoX), 0);
    t.frame += 1;
    // Start is drawn before the labels move, so it trails the others by one step.
    quad(SPRITE_TITLE, MENU_LABEL[MENU_START], float(t.menuX), 220);
    // From -400 in steps of 12 the labels stop at 32 after 36 frames, not at 30.
    if (t.frame >= 180 && t.menuX < 30) t.menuX += 12;
    quad(SPRITE_TITLE, MENU_LABEL[MENU_RECORDS], float(t.menuX + 10), 280);
    quad(SPRITE_TITLE, MENU_LABEL[MENU_OPTIONS], float(t.menuX + 20), 340);
    quad(SPRITE_TITLE, MENU_LABEL[MENU_QUIT], float(t.menuX + 42), 400);
    // SQUARE puts the labels in place at once, to be seen from the next frame on, since they are
    // already queued here. The panel and the logo go on sliding. Setting frame to 180 shows the
    // cursor now, but the menu takes moves only from TITLE_MENU_INPUT_FRAME.
    if ((g_inputPressed & BUTTON_SQUARE) && t.frame <= 180) {
        t.menuX = 30;
        t.frame = 180;
    }
    if (t.frame >= 180) {
        t.cursorAngle += CURSOR_TURN_PER_FRAME;
        rotatingCursor(float(60 + 8 * t.menuItem), float(210 + 60 * t.menuItem));
    }
}

void drawRecords() {
    const int32_t world = g_titleState.recordsWorld;
    quad(SPRITE_TITLE, RECORDS_BACKGROUND, 0, 0);
    for (int32_t stage = 1; stage <= STAGES_PER_WORLD; ++stage) {
        LunaFontSprite2D::QueueText(g_fontSpriteTable[0], g_stageTitles[stageIndex(world, stage)].name, 23,
                                    180 + 40 * (stage - 1), DEPTH, WHITE);
    }
    // The world banners stand four to a row on the stage-select sheet: world 6 gives w = 5, so
    // column 1 of row 1, at x 236 and y 625.
    const int32_t w = world - 1;
    LunaSprite::QueueQuad(spriteOf(SPRITE_STAGESELECT), LunaRect{300, 20, 236, 90}, DEPTH, WHITE,
                          LunaRect{float(236 * (w % 4)), float(535 + 90 * (w / 4)), 236, 90});
    for (int32_t stage = 1; stage <= STAGES_PER_WORLD; ++stage) {
        const StageRecord& r = g_stageRecords[stageIndex(world, stage)];
        const float y = float(180 + 40 * (stage - 1));
        // A zero means there is nothing to show yet, so the column stays blank instead of reading
        // 00. Tries and clears have two digits and stop at 99, moves and seconds stop at 999.
        if (r.tries != 0) digits(r.tries, 2, 248, y, 18, recordDigit);
        if (r.clears != 0) digits(r.clears, 2, 328, y, 18, recordDigit);
        if (r.bestMoves != 0) digits(r.bestMoves, 3, 400, y, 18, recordDigit);
        if (r.bestRank >= 1 && r.bestRank <= 5) quad(SPRITE_TITLE, rankIcon(r.bestRank), 478, y - 5);
        if (r.bestSeconds != 0) digits(r.bestSeconds, 3, 536, y, 18, recordDigit);
    }
}

void drawOptions() {
    TitleState& t = g_titleState;
    const VolumeSettings& volume = g_playState.volume;
    quad(SPRITE_TITLE, OPTIONS_BACKGROUND, 0, 0);
    quad(SPRITE_TITLE, OPTIONS_PANEL, 40, 40);
    t.cursorAngle += CURSOR_TURN_PER_FRAME;
    rotatingCursor(75, float(100 + 75 * t.optionsItem));
    quad(SPRITE_TITLE, VOLUME_FRAME, 255, 271);
    digits(volume.bgmVolume, 3, 300, 268, 26, volumeDigit);
    quad(SPRITE_TITLE, AFTER_VOLUME, 378, 265);
    digits(volume.seVolume, 3, 300, 340, 26, volumeDigit);
    quad(SPRITE_TITLE, AFTER_VOLUME, 378, 340);
}

void drawConfigPage(void (*drawPage)()) {
    quad(SPRITE_TITLE, OPTIONS_BACKGROUND, 0, 0);
    quad(SPRITE_TITLE, CONFIG_LEFT_PANEL, 30, 0);
    quad(SPRITE_TITLE, CONFIG_TOP_PANEL, 270, 0);
    // Called last so that the page's highlight bar, from the same sheet at the same depth, lies
    // over the panels.
    drawPage();
}

// The effect volume reaches the menu sound and, once play has loaded them, the sounds of play.
void applyEffectVolume() {
    LunaSound::SetVolumePercent(g_seMenuFocus, float(g_playState.volume.seVolume), 0);
    applyEffectVolumeToPlaySounds();
}

// Changes only the settings in memory; handleOptions writes them to file when the player leaves
// the options. On a row that holds no volume the value stays, but the sound still plays.
void stepVolume(int32_t item, int32_t delta) {
    VolumeSettings& volume = g_playState.volume;
    int32_t* value = item == OPTION_MUSIC_VOLUME    ? &volume.bgmVolume
                     : item == OPTION_EFFECT_VOLUME ? &volume.seVolume
                                                    : nullptr;
    // The bounds fit a step of 10 and keep the value within 0 to 100: 90 may still rise to 100,
    // while 95 stays. A different step needs different bounds.
    if (value != nullptr && (delta > 0 ? *value <= 90 : *value >= 10)) *value += delta;
    // Applied before the focus sound, so the player hears that sound at the new volume.
    applyEffectVolume();
    playFocus();
}

void openConfigPage(int32_t page) {
    // Both pages share these three. A cursor left on the keyboard page's back row, 8, would match
    // no row of the pad page, and one left on a page's own back row could close it at once while
    // SQUARE is held.
    g_keyConfigCursor = 0;
    g_keyConfigWaiting = 0;
    g_keyConfigDebounce = 0;
    g_titleState.subState = page;
}

void startGame() {
    changeMusic("BGM/BGM02.ogg");
    g_scene = SCENE_STAGE_SELECT;
    // The portrait may still show the result of the last stage played; the chosen world and cursor
    // are kept.
    g_stageSelect.portrait = PORTRAIT_NORMAL;
    // Safe for this frame because the input is handled after the drawing. The stage-select sheet
    // stays loaded, as the next scene draws from it.
    releaseSprite(SPRITE_TITLE);
}

// Returns false when the frame's handling ends here.
bool handleOptions(ButtonBits pressed) {
    TitleState& t = g_titleState;
    if (pressed & BUTTON_R1) {
        resetTitle();
        writeVolume();
    }
    if (pressed & BUTTON_DOWN) {
        t.optionsItem += 1;
        playFocus();
    }
    if (pressed & BUTTON_UP) {
        t.optionsItem -= 1;
        playFocus();
    }
    if (pressed & BUTTON_RIGHT) stepVolume(t.optionsItem, +10);
    if (pressed & BUTTON_LEFT) stepVolume(t.optionsItem, -10);
    // Until here the item can be -1 or 5, which stepVolume takes as no volume. The wrap must come
    // before the confirm, which acts on the item just moved to.
    if (t.optionsItem < OPTION_PAD_PAGE) t.optionsItem = OPTION_BACK;
    if (t.optionsItem > OPTION_BACK) t.optionsItem = OPTION_PAD_PAGE;
    if (pressed & BUTTON_CONFIRM) {
        if (t.optionsItem == OPTION_PAD_PAGE) {
            openConfigPage(TITLE_PAD_CONFIG);
            return false;
        }
        if (t.optionsItem == OPTION_KEYBOARD_PAGE) {
            openConfigPage(TITLE_KEYBOARD_CONFIG);
            return false;
        }
        if (t.optionsItem == OPTION_BACK) {
            resetTitle();
            writeVolume();
        }
    }
    return true;
}

void handleRecords(ButtonBits pressed) {
    TitleState& t = g_titleState;
    if (pressed & (BUTTON_CONFIRM | BUTTON_R1)) resetTitle();
    if (pressed & BUTTON_RIGHT) {
        t.recordsWorld += 1;
        // With one open world the step wraps straight back to it, so nothing changes and no sound
        // plays.
        if (t.recordsWorldCount != 1) playFocus();
    }
    if (pressed & BUTTON_LEFT) {
        t.recordsWorld -= 1;
        if (t.recordsWorldCount != 1) playFocus();
    }
    // The wrap must end within this frame: drawRecords uses recordsWorld unchecked to index the
    // titles and records.
    if (t.recordsWorld == t.recordsWorldCount + 1) {
        t.recordsWorld = 1;
    } else if (t.recordsWorld == 0) {
        t.recordsWorld = t.recordsWorldCount;
    }
}

void handleMainMenu(ButtonBits pressed) {
    TitleState& t = g_titleState;
    if (t.frame < TITLE_MENU_INPUT_FRAME) {
        // A confirm during the intro brings the menu to life from the next frame.
        if (pressed & BUTTON_CONFIRM) t.frame = TITLE_MENU_INPUT_FRAME - 1;
        return;
    }
    // The item the frame began on decides every move and the confirm.
    const int32_t item = t.menuItem;
    if (pressed & BUTTON_DOWN) {
        t.menuItem = item == MENU_QUIT ? MENU_START : item + 1;
        playFocus();
    }
    if (pressed & BUTTON_UP) {
        if (item == MENU_START) {
            t.menuItem = MENU_QUIT;
        } else {
            t.menuItem -= 1;
            // Reached when DOWN and UP come together on Quit: DOWN has already set item 0, and UP
            // takes it to -1.
            if (t.menuItem < 0) t.menuItem = MENU_QUIT;
        }
        playFocus();
    }
    if (!(pressed & BUTTON_CONFIRM)) return;
    switch (item) {
        case MENU_START:
            startGame();
            break;
        case MENU_RECORDS:
            t.subState = TITLE_RECORDS;
            break;
        case MENU_OPTIONS:
            t.subState = TITLE_OPTIONS;
            break;
        case MENU_QUIT:
            Luna::EndApplication();
            break;
    }
}

// The order of the blocks matters. The main menu comes last, so the confirm that opens the options
// or the records is not seen by them in the same frame. The key pages come first, so a page opened
// by handleOptions is drawn once before its first update.
void handleInput() {
    TitleState& t = g_titleState;
    const ButtonBits pressed = g_inputPressed;
    if (t.subState == TITLE_KEYBOARD_CONFIG) {
        if (!updateKeyboardConfig()) return;
        t.subState = TITLE_OPTIONS;
    }
    if (t.subState == TITLE_PAD_CONFIG) {
        if (!updatePadConfig()) return;
        t.subState = TITLE_OPTIONS;
    }
    // Each block sees the state the one before it left, so leaving a menu with a confirm hands
    // that press on to the main menu.
    if (t.subState == TITLE_OPTIONS && !handleOptions(pressed)) return;
    if (t.subState == TITLE_RECORDS) handleRecords(pressed);
    // After leaving by a confirm, resetTitle has set frame to 0 and this call lifts it to 199, so
    // the menu takes input in the next frame. Leaving without a confirm plays the intro from its
    // start.
    if (t.subState == TITLE_MAIN_MENU) handleMainMenu(pressed);
}

constexpr int32_t TITLE_SLOTS[] = {SPRITE_TITLE, SPRITE_STAGESELECT};

}  // namespace

// The start positions lie outside the 640-wide screen: the panel to the right, the logo and the
// labels to the left. recordsWorldCount, optionsItem and cursorAngle are left alone.
void resetTitle() {
    TitleState& t = g_titleState;
    t.frame = 0;
    t.panelX = 680;
    t.logoX = -1200;
    t.menuX = -400;
    t.menuItem = MENU_START;
    t.recordsWorld = 1;
    t.subState = TITLE_MAIN_MENU;
}

void initTitle() {
    loadSprite(SPRITE_TITLE, "img/title.png");
    // Must come before the copy below. Counting here lets stages cleared since the last visit open
    // their worlds in the records too.
    countOpenWorlds(&g_stageSelect);
    g_titleState.recordsWorldCount = g_stageSelect.worldsOpen;
    resetTitle();
    g_titleState.optionsItem = OPTION_PAD_PAGE;
}

// Not a pure drawing function: the main menu and the options advance their animation in it, so a
// second call in a frame would double their speed.
void drawTitle() {
    switch (g_titleState.subState) {
        case TITLE_MAIN_MENU:
            drawMainMenu();
            break;
        case TITLE_RECORDS:
            drawRecords();
            break;
        case TITLE_OPTIONS:
            drawOptions();
            break;
        case TITLE_PAD_CONFIG:
            drawConfigPage(drawPadConfig);
            break;
        case TITLE_KEYBOARD_CONFIG:
            drawConfigPage(drawKeyboardConfig);
            break;
    }
}

void updateTitle() {
    for (int32_t slot : TITLE_SLOTS) LunaSprite::ClearQueue(spriteOf(slot));
    LunaFontSprite2D::ClearQueue(g_fontSpriteTable[0]);
    drawTitle();
    for (int32_t slot : TITLE_SLOTS) LunaSprite::UploadQueue(spriteOf(slot));
    LunaFontSprite2D::UploadQueue(g_fontSpriteTable[0]);
    if (Luna3D::BeginScene()) {
        for (int32_t slot : TITLE_SLOTS) LunaSprite::Draw(spriteOf(slot));
        LunaFontSprite2D::Draw(g_fontSpriteTable[0]);
        Luna3D::EndScene();
    }
    // Comes last, so a change made by the input shows from the next frame. It also runs when
    // BeginScene fails, and the intro has moved on by then as well.
    handleInput();
}
