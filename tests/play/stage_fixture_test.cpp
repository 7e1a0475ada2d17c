// The stage fixture keeps the play resources between tests; a test that shuts the platform down or
// boots it afresh takes them with it, and the next fixture must load them again, not reuse them.
#include "tests/support/stage_fixture.h"

#include <gtest/gtest.h>

#include <functional>

#include "shell/resources.h"

namespace {

TEST(StageFixtureResources, AreLoadedAgainAfterAnotherTestRestartedThePlatform) {
    const std::function<void()> restarts[] = {[] { LunaTesting::Shutdown(); },
                                              [] { ASSERT_TRUE(LunaTesting::Boot()); }};
    for (const std::function<void()>& restart : restarts) {
        { StageFixture before({}, {"", "20 100"}); }
        restart();
        StageFixture after({}, {"", "20 100"});
        after.step(2, {key::RIGHT});
        const std::vector<LunaTesting::DrawnQuad> quads = after.drawFrame(SPRITE_HEROINE);
        ASSERT_FALSE(quads.empty());
        EXPECT_EQ(quads[0].textureFile, "img/kestra.png");
    }
}

}  // namespace
