// The heroine's own frame: the player's input, her walking, forced and bouncing moves, actions,
// the clear pose and the dying sequence, the moves counter, and her drawing. What she does when she
// meets other objects is in heroine_interact.cpp.
#include "play/heroine.h"

#include "menus/stage_select_state.h"
#include "platform/luna.h"
#include "play/objects/star_block_maker.h"
#include "play/play_state.h"
#include "play/stage_factory.h"
#include "shell/input.h"
#include "shell/resources.h"

namespace {

// Ten frames at the default speed of 4 pixels make 40, exactly one TILE. The two must change
// together, or she would stop off the grid, where the exact-cover tests for belts, ice and stars
// no longer match.
constexpr int32_t STEP_FRAMES = 10;
constexpr int32_t ACTION_FRAMES = 12;
constexpr int32_t MAX_MOVES = 999;

constexpr int32_t STATE_CLEAR_POSE = 99;
constexpr int32_t STATE_DYING = 100;
// The dying strip ends on this counter value; Draw holds it there.
constexpr int32_t DYING_LAST_COUNT = 129;

bool held(int32_t virtualButton) { return LunaInput::TestPad(0, LunaInput::PAD_HELD, virtualButton); }
bool trianglePressed() { return LunaInput::TestPad(0, LunaInput::PAD_PRESSED, PAD_TRIANGLE); }

// The last digit of state and anim is the direction, the rest the group: 24 is a forced step (2)
// going left (4).
int32_t digit(int32_t value) { return value % 10; }

void makeHeroine(int32_t, int32_t x, int32_t y) {
    placeObject(new cMainChara, x, y, TYPE_HEROINE, DIR_DOWN + 10);
}
[[maybe_unused]] const bool g_heroineCodeRegistered = registerStageCodes(100, 100, makeHeroine);

}  // namespace

cMainChara::cMainChara() {
    type = TYPE_HEROINE;
    state = DIR_DOWN + 10;
}

void cMainChara::Update() {
    // A dying heroine, or one in the clear pose, no longer answers the pad: a direction held in the
    // frame after a doppelganger's touch must not walk her out of her death.
    if (type == TYPE_HEROINE && state != STATE_DYING && state != STATE_CLEAR_POSE) readInput();
    stepState();
    if (g_playState.moves > MAX_MOVES) g_playState.moves = MAX_MOVES;
    refreshRect();
}

void cMainChara::readInput() {
    if (g_inputFree & BUTTON_SQUARE) {
        static constexpr struct {
            int32_t button, dir;
        } walks[] = {{PAD_DOWN, DIR_DOWN}, {PAD_UP, DIR_UP}, {PAD_LEFT, DIR_LEFT}, {PAD_RIGHT, DIR_RIGHT}};
        for (const auto& walk : walks) {
            // busy is tested again for each direction, so with two held the first in table order
            // wins: down and left together walk down. The turns below leave busy at 0, so there
            // the last match wins.
            if (busy == 0 && held(walk.button)) {
                state = anim = walk.dir;
                busy = 1;
                pushCounted = true;
            }
        }
    }
    if ((g_inputHeld & BUTTON_SQUARE) && busy == 0) {
        static constexpr struct {
            ButtonBits bit;
            int32_t dir;
        } turns[] = {
            {BUTTON_DOWN, DIR_DOWN},
            {BUTTON_UP, DIR_UP},
            {BUTTON_LEFT, DIR_LEFT},
            {BUTTON_RIGHT, DIR_RIGHT},
        };
        for (const auto& turn : turns) {
            if (g_inputPressed & turn.bit) {
                state = anim = turn.dir + 10;
                pushCounted = true;
            }
        }
    }
}

void cMainChara::stepState() {
    const int32_t dir = digit(state);
    if (state >= 2 && state <= 8) {
        moveInDirection(*this, dir, speed);
        if (++stepCounter == STEP_FRAMES) {
            state += 10;
            anim = state;
            stepCounter = 0;
            busy = 0;
            g_playState.moves += 1;
        }
    } else if (state >= 12 && state <= 18) {
        if (trianglePressed()) raiseStarBlock(true);
    } else if (state >= 22 && state <= 28) {
        moveInDirection(*this, dir, speed);
        if (++stepCounter == STEP_FRAMES) {
            // She ends standing, 24 becoming 14. Interact may then find her exactly on ice and add
            // 10 again, which is how a slide runs on from tile to tile.
            state = anim = dir + 10;
            busy = 0;
            stepCounter = 0;
        }
        // A push followed by a slide is one move; so is a slide walked on with SQUARE held after a
        // cancelled move.
        if (stepCounter == 0 && (g_inputHeld & BUTTON_SQUARE)) {
            if (!slideCounted) g_playState.moves += 1;
            slideCounted = true;
        }
        // push() clears this flag, so the first forced frame after it adds the move. A walk or
        // turn in between sets it again, and then the push itself adds nothing.
        if (!pushCounted) {
            g_playState.moves += 1;
            pushCounted = true;
        }
    } else if (state >= 32 && state <= 38) {
        // No step count here: a bounce goes on at 8 pixels a frame, five frames a tile, until
        // Interact changes her state.
        moveInDirection(*this, dir, 2 * speed);
    } else if (state >= 42 && state <= 48) {
        if (trianglePressed()) raiseStarBlock(false);
    } else if (state >= 52 && state <= 58) {
        if (++stepCounter == ACTION_FRAMES) {
            state -= 40;
            anim -= 40;
            stepCounter = 0;
            busy = 0;
        }
    } else if (state >= 62 && state <= 68) {
        // A push made from group 4 returns to it: state goes from 64 to 44, while anim, which
        // push() set to 54, goes to 14.
        if (++stepCounter == ACTION_FRAMES) {
            state -= 20;
            anim -= 40;
            stepCounter = 0;
            busy = 0;
        }
    } else if (state == STATE_CLEAR_POSE) {
        // Only the first frame resets the counter, because the next line changes the type; a reset
        // every frame would freeze the pose on its first cell. The new type also shuts off
        // readInput and Interact.
        if (type == TYPE_HEROINE) animCounter = 0;
        type = TYPE_HEROINE_DONE;
        anim = STATE_CLEAR_POSE;
        busy = 1;
    } else if (state == STATE_DYING) {
        type = TYPE_HEROINE_DONE;
        busy = 1;
        anim = STATE_DYING;
        if (animCounter >= DYING_LAST_COUNT) {
            g_stageSelect.portrait = PORTRAIT_FAILED;
            g_playState.alive = 0;
        }
        if (g_inputHeld & BUTTON_SQUARE) animCounter = DYING_LAST_COUNT;
    }
}

void cMainChara::raiseStarBlock(bool withSound) {
    const int32_t dir = digit(state);
    int32_t bx = rect.left, by = rect.top;
    if (dir == DIR_DOWN) by = rect.bottom;
    if (dir == DIR_LEFT) bx = rect.left - TILE;
    if (dir == DIR_RIGHT) bx = rect.right;
    if (dir == DIR_UP) by = rect.top - TILE;
    // Whether it may stay there is the block's own rule; the action shows in any case.
    cObjectBase* block = newStarBlock();
    block->Init(bx, by);
    block->type = TYPE_NEW_STAR_BLOCK;
    appendObject(block);
    // Only anim changes; state and busy stay, so she can walk on at once. Draw counts 15 frames
    // from 0 and then takes 50 off, 64 becoming 14, which is why the counter restarts here.
    anim = 60 + dir;
    animCounter = 0;
    if (withSound) playSe(SE_HAIRAMAKE);
}

void cMainChara::CancelMove() {
    slideCounted = false;
    busy = 0;
    stepCounter = 0;
    pushCounted = true;
    x = prevX;
    y = prevY;
    if (state < 10) {
        state += 10;
        anim += 10;
    }
    // A bounce ends in plain standing, 34 becoming 14. A blocked forced step goes to group 4
    // instead, 24 becoming 44: the ice test wants 12 to 18, so ice does not send her against the
    // same obstacle again.
    if (state >= 31 && state <= 39) state -= 20;
    if (state >= 21 && state <= 29) state += 20;
    if (anim >= 21 && anim <= 29) anim -= 10;
}

void cMainChara::Draw() {
    animCounter += 1;
    static constexpr int32_t ROW_OF_DIGIT[10] = {0, 0, 0, 0, 60, 0, 120, 0, 180, 0};
    int32_t u = 0;
    int32_t v = ROW_OF_DIGIT[digit(anim)];
    const int32_t group = anim / 10;  // 0 walking, 1 standing, 2..3 carried, 4 standing, 5..6 action
    if (anim == STATE_CLEAR_POSE) {
        u = 280 + 40 * (animCounter / 10);
        v = 60;
        // Going from 49 back to 41 keeps animCounter / 10 at 4, which holds the fifth cell.
        if (animCounter >= 49) animCounter = 41;
    } else if (anim == STATE_DYING) {
        u = 280 + 40 * (animCounter / 10);
        v = 0;
        // The next Draw counts to 130 again, so the strip stays on u = 280 + 40 * 13 = 800.
        if (animCounter >= 130) animCounter = DYING_LAST_COUNT;
    } else if (group == 6) {
        u = 240;
        if (animCounter >= 15) anim -= 50;
    } else {
        if (group == 0) u = 40 * (animCounter / 10);
        if (group == 2 || group == 3) u = 200;
        if (group == 5) u = 160;
        if (animCounter >= 39) animCounter = 1;
    }
    const LunaRect src{static_cast<float>(u), static_cast<float>(v), static_cast<float>(cellWidth),
                       static_cast<float>(cellHeight)};
    // Uses the saved position, so a move that CancelMove takes back is not shown. The 60-pixel
    // cell starts 19 pixels above the tile and reaches one pixel below it.
    const LunaRect dst{static_cast<float>(prevX), static_cast<float>(prevY - 19),
                       static_cast<float>(cellWidth), static_cast<float>(cellHeight)};
    LunaSprite::QueueQuad(spriteOf(SPRITE_HEROINE), dst, 32767.0f, 0xFFFFFFFF, src);
}
