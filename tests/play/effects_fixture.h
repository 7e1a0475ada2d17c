// What the effect, clear-sequence and HUD tests share: a stage of bare floor started by the shared
// stage fixture (its own directory with save/, the game's state reset, the play resources loaded),
// the three effects the play scene made, and frames presented from chosen sprite slots.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/luna_testing.h"
#include "play/stage_effects.h"
#include "tests/support/stage_fixture.h"

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the bare stage again with the game's state reset, as SetUp does: for table cases.
    void restart();

    // Empties the queues of the given slots.
    static void clearSlots(std::initializer_list<int32_t> slots);
    // Uploads and draws the given slots' queues as one presented frame; what it showed.
    static std::vector<LunaTesting::DrawnQuad> presentSlots(std::initializer_list<int32_t> slots);
    // The quads of a frame that came from a slot's sprite, in the order drawn.
    static std::vector<LunaTesting::DrawnQuad> quadsOf(const std::vector<LunaTesting::DrawnQuad>& quads,
                                                       int32_t slot);
    // Music files created since the last ClearSoundCalls, in order.
    static std::vector<std::string> musicCreated();

    std::unique_ptr<StageFixture> stage;
    cEffectStageStart* banner = nullptr;
    cEffectStageClearBase* panel = nullptr;
    cStageBase* background = nullptr;
    EffectList keptEffects;  // the whole list, put back after the test
};

// Sets the frame's input words to a press (down now, up before) or a hold of the given buttons.
void pressButtons(uint32_t buttons);
void holdButtons(uint32_t buttons);
void releaseAllButtons();
