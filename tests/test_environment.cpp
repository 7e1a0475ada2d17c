// The end of the test program: the game state that lives for a whole run is freed and the platform
// shut down, so that the sanitizers see only real leaks.
#include <gtest/gtest.h>

#include "platform/luna_testing.h"
#include "tests/support/reset_game_state.h"

namespace {

class cGameEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        releaseGameStateAtExit();
        LunaTesting::Shutdown();
    }
};

::testing::Environment* const g_gameEnvironment = ::testing::AddGlobalTestEnvironment(new cGameEnvironment);

}  // namespace
