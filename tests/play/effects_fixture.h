// What the effect, clear-sequence and HUD tests share: a booted headless platform, the play sprite
// slots, a temporary working directory with save/, the three effects, and every global they touch
// reset in one place.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/luna_testing.h"
#include "play/stage_effects.h"

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Queues nothing itself: uploads and draws the given slots' queues as one presented frame, and
    // returns what it showed.
    std::vector<LunaTesting::DrawnQuad> presentSlots(std::initializer_list<int32_t> slots);
    // Empties the queues of the given slots.
    void clearSlots(std::initializer_list<int32_t> slots);
    // The quads of the last presented frame that came from a slot's sprite.
    static std::vector<LunaTesting::DrawnQuad> quadsOf(const std::vector<LunaTesting::DrawnQuad>& quads,
                                                       int32_t slot);
    // Music files created since the last ClearSoundCalls, in order.
    static std::vector<std::string> musicCreated();

    cEffectStageStart banner;
    cEffectStageClearBase panel;
    cStageBase background;
    std::filesystem::path workDir;
    std::filesystem::path previousDir;
};

// Resets every global the effects, the clear sequence and the HUD read or write.
void resetEffectGlobals();

// Sets the frame's input words to a press (down now, up before) or a hold of the given buttons.
void pressButtons(uint32_t buttons);
void holdButtons(uint32_t buttons);
void releaseAllButtons();
