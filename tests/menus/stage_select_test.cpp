// The stage select through the real frame loop: the cursor on the stage and world rows with their
// sounds, the world wrap, starting a stage with its path and music, going back, and the marks.
#include <gtest/gtest.h>

#include <string>

#include "menus/stage_select_state.h"
#include "play/object_base.h"
#include "play/play_state.h"
#include "shell/frame_loop.h"
#include "shell/resources.h"
#include "tests/menus/menu_driver.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/stage_fixture.h"

using namespace menutest;
using LunaTesting::SoundCallKind;

namespace {

// Every test gets a new fixture and with it a new directory, but the cases looped over inside one
// test share theirs. A save written for one case is therefore still there for the next unless it
// is written again.
class StageSelectScene : public ::testing::Test {
protected:
    // This creates the save and stage folders that writeSave and the stage files need, so it has
    // to come before either is written.
    void SetUp() override { layOutMenuGame(dir.path()); }
    void writeSave(const std::string& text) { writeFile(dir.path() + "/save/save.dat", text); }
    // Into the stage select's first frame, then world and cursor as given, the sound log cleared.
    static Script& at(Script& script, int32_t world, int32_t cursor) {
        // The empty frame lets go of the CIRCLE that entered the scene. World and cursor are
        // captured by copy because the lambda runs later, inside run(), when this call's
        // parameters are gone. Clearing the log there leaves only the sounds of the frame under
        // test to be counted.
        return script.toStageSelect().frame().then([=] {
            g_stageSelect.world = world;
            g_stageSelect.cursor = cursor;
            LunaTesting::ClearSoundCalls();
        });
    }
    void run(Script& script) { script.run(dir.path()); }

    cScratchDirectory dir;
};

TEST_F(StageSelectScene, CursorMovesAndWrapsOnTheStageRow) {
    // Cursor values 1 to 7 are the stage row, and ten more means the world row above the same
    // stage, so UP takes 4 to 14. Going up sounds, while coming back down to 4 is silent. RIGHT
    // and LEFT together both take effect in one frame: the cursor ends on 3 again, with two focus
    // sounds.
    struct Case {
        int32_t from;
        ButtonBits press;
        int32_t to;
        int32_t focusSounds;
    } cases[] = {
        {7, BUTTON_RIGHT, 1, 1}, {1, BUTTON_LEFT, 7, 1},  {3, BUTTON_RIGHT | BUTTON_LEFT, 3, 2},
        {4, BUTTON_UP, 14, 1},   {14, BUTTON_DOWN, 4, 0}, {4, BUTTON_DOWN, 4, 0},
        {14, BUTTON_UP, 14, 0},
    };
    for (const Case& c : cases) {
        Script script;
        // Capturing the case by reference works because run() plays the whole script before the
        // loop moves on.
        at(script, 1, c.from).frame(keys(c.press), [&] {
            EXPECT_EQ(g_stageSelect.cursor, c.to) << "from " << c.from << " with " << c.press;
            EXPECT_EQ(soundCalls(SoundCallKind::PlayOnce, g_seMenuFocus), c.focusSounds);
            EXPECT_EQ(soundCalls(SoundCallKind::PlayOnce, g_seBook), 0);
        });
        run(script);
    }
}

TEST_F(StageSelectScene, WorldRowWrapsOverTheOpenWorlds) {
    // With three worlds open, RIGHT from 3 wraps to 1 and LEFT from 1 wraps to 3. With one world
    // open there is nowhere to go, so the book sound stays away.
    struct Case {
        int32_t worldsOpen;
        int32_t from;
        ButtonBits press;
        int32_t to;
        int32_t bookSounds;
    } cases[] = {
        {3, 3, BUTTON_RIGHT, 1, 1}, {3, 1, BUTTON_LEFT, 3, 1}, {3, 2, BUTTON_RIGHT, 3, 1},
        {1, 1, BUTTON_RIGHT, 1, 0}, {1, 1, BUTTON_LEFT, 1, 0},
    };
    for (const Case& c : cases) {
        // The number of open worlds comes from the cleared records, so the file is rewritten for
        // each case before the program starts.
        writeSave(saveFile(c.worldsOpen));
        Script script;
        at(script, c.from, 14).frame(keys(c.press), [&] {
            EXPECT_EQ(g_stageSelect.worldsOpen, c.worldsOpen);
            EXPECT_EQ(g_stageSelect.world, c.to) << "from world " << c.from << " with " << c.press;
            // This holds with a single open world too: there the world stays 1 and no sound plays,
            // yet the cursor still goes from 14 to 11.
            EXPECT_EQ(g_stageSelect.cursor, 11) << "a change of world returns to stage 1";
            EXPECT_EQ(soundCalls(SoundCallKind::PlayOnce, g_seBook), c.bookSounds);
            EXPECT_EQ(soundCalls(SoundCallKind::PlayOnce, g_seMenuFocus), 0);
            // The arrow of the pressed direction lights for this frame, the other stays plain.
            const float litRow = c.press == BUTTON_LEFT ? 0 : 50;
            // Source x picks lit (334) or plain (298), and source y picks the arrow, 0 for left
            // and 50 for right. For LEFT the lit quad is cut from (334, 0) and the plain one from
            // (298, 50); for RIGHT they come from (334, 50) and (298, 0).
            EXPECT_EQ(quadsFrom(SPRITE_STAGESELECT_ONCHIP, 334, litRow).size(), 1u);
            EXPECT_EQ(quadsFrom(SPRITE_STAGESELECT_ONCHIP, 298, 50 - litRow).size(), 1u);
        });
        run(script);
    }
}

TEST_F(StageSelectScene, ConfirmStartsOnlyFromTheStageRow) {
    // The cursor moves before the confirm is looked at. DOWN with SQUARE on 14 therefore lands on
    // 4 and starts stage 4, while UP with CIRCLE on 2 lands on the world row and starts nothing.
    struct Case {
        int32_t cursor;
        ButtonBits press;
        bool starts;
        int32_t stage;  // the stage started
    } cases[] = {
        {13, BUTTON_CIRCLE, false, 0},
        {14, BUTTON_DOWN | BUTTON_SQUARE, true, 4},
        {2, BUTTON_UP | BUTTON_CIRCLE, false, 0},
        {6, BUTTON_CIRCLE, true, 6},
    };
    for (const Case& c : cases) {
        Script script;
        at(script, 1, c.cursor).frame(keys(c.press), [&] {
            EXPECT_EQ(g_scene, c.starts ? SCENE_PLAY : SCENE_STAGE_SELECT) << "cursor " << c.cursor;
            // The log was cleared just before this frame, so an empty list means that the frame
            // itself created no sound.
            EXPECT_EQ(createdSounds().empty(), !c.starts) << "music changes only with a start";
            if (c.starts) {
                EXPECT_EQ(std::string(g_playState.stagePath), "stage/1-" + std::to_string(c.stage) + ".dat");
            }
        });
        run(script);
    }
}

TEST_F(StageSelectScene, StartFormsThePathAndPlaysTheWorldsMusic) {
    // The music number does not follow the world number: world 2 plays 03 and world 3 plays 02.
    struct Case {
        int32_t world, stage;
        const char* path;
        const char* music;
    } cases[] = {
        {3, 5, "stage/3-5.dat", "BGM/stageBGM02.ogg"},
        {1, 1, "stage/1-1.dat", "BGM/stageBGM01.ogg"},
        {2, 7, "stage/2-7.dat", "BGM/stageBGM03.ogg"},
        {5, 2, "stage/5-2.dat", "BGM/stageBGM04.ogg"},
    };
    for (const Case& c : cases) {
        // Five worlds open; the chosen stage was tried four times.
        writeSave(saveFile(5, {{stageIndex(c.world, c.stage), "4 0 0 0 0"}}));
        Script script;
        at(script, c.world, c.stage).frame(keys(BUTTON_CIRCLE), [&] {
            EXPECT_EQ(g_scene, SCENE_PLAY);
            // back() on an empty vector is undefined, so the check stops here if nothing was
            // created. A failed ASSERT leaves only this lambda; the script goes on.
            ASSERT_FALSE(createdSounds().empty());
            EXPECT_EQ(std::string(g_playState.stagePath), c.path);
            // Only the last file is compared, so the music has to be the last sound created in the
            // starting frame.
            EXPECT_EQ(createdSounds().back(), c.music);
            EXPECT_EQ(soundCalls(SoundCallKind::PlayLooped, g_bgm), 1);
            EXPECT_EQ(g_playState.tries, 4) << "starting a stage counts no try";
            EXPECT_EQ(g_playResourcesLoaded, 1);
            EXPECT_EQ(g_stageSelect.portrait, PORTRAIT_NORMAL);
        });
        run(script);
    }
}

TEST_F(StageSelectScene, BackGoesToTheTitleFromTheFirstFrame) {
    struct Case {
        const char* how;
        LunaTesting::RawInput input;
    } cases[] = {{"Escape held", withKey({}, LUNA_KEY_ESCAPE)}, {"R1", keys(BUTTON_R1)}};
    for (const Case& c : cases) {
        // The handle is noted before the tested frame, so that the checks can tell a stopped sound
        // from a replaced one. The script goes without at(), because its extra empty frame would
        // put the press in the scene's second frame.
        LunaSoundHandle music = LUNA_NO_SOUND;
        Script script;
        // Escape is already down in the frame that enters the scene.
        script.toStageSelect().then([&] { music = g_bgm; }).frame(c.input, [&] {
            EXPECT_EQ(g_scene, SCENE_TITLE) << c.how;
            EXPECT_EQ(g_titleReady, 0);
            EXPECT_EQ(g_stageSelectReady, 0);
            EXPECT_EQ(spriteOf(SPRITE_STAGEBG), nullptr);
            EXPECT_EQ(spriteOf(SPRITE_STAGESELECT_ONCHIP), nullptr);
            EXPECT_EQ(spriteOf(SPRITE_PORTRAIT), nullptr);
            EXPECT_EQ(g_bgm, music) << "the music is stopped, not released";
            // The log was last cleared when the run began, so this counts the stops of this handle
            // over the whole run.
            EXPECT_EQ(soundCalls(SoundCallKind::Stop, music), 1);
        });
        run(script);
    }
}

TEST_F(StageSelectScene, ConfirmTogetherWithBackPlaysTheStage) {
    struct Case {
        const char* how;
        LunaTesting::RawInput input;
    } cases[] = {
        {"with Escape", withKey(keys(BUTTON_CIRCLE), LUNA_KEY_ESCAPE)},
        {"with R1", keys(BUTTON_CIRCLE | BUTTON_R1)},
    };
    // The stage needs objects in it, or the comparison of object counts below would prove nothing.
    writeFile(dir.path() + "/stage/1-1.dat", stageText({}, {"", "20 100 20 20 103"}));
    for (const Case& c : cases) {
        size_t objectsAtStart = 0;
        Script script;
        at(script, 1, 1)
            .frame(c.input,
                   [&] {
                       EXPECT_EQ(g_scene, SCENE_PLAY) << c.how;
                       // Going back sets this flag to 0, so a 1 shows that the back press was not
                       // acted on as well as the confirm.
                       EXPECT_EQ(g_titleReady, 1);
                       EXPECT_NE(spriteOf(SPRITE_STAGEBG), nullptr) << "play draws its background from it";
                       EXPECT_EQ(soundCalls(SoundCallKind::Stop, g_bgm), 0);
                       objectsAtStart = g_objectList.size();
                       EXPECT_GT(objectsAtStart, 0u);
                   })
            .frame({}, [&] {
                EXPECT_EQ(g_scene, SCENE_PLAY) << "the next frame plays";
                // An unchanged count after an empty frame shows that the stage was neither torn
                // down nor loaded a second time.
                EXPECT_EQ(g_objectList.size(), objectsAtStart);
            });
        run(script);
    }
}

TEST_F(StageSelectScene, MarksRankIconsAndClearedCountFollowTheRecords) {
    // The mark has three looks: 76 for not cleared, 224 for rank 1 or 2, and 150 for the rank 4
    // used here. The icon's source x is 38 * (5 - rank), so rank 2 gives 114, rank 4 gives 38, and
    // a record without a rank gives 190.
    struct Mark {
        int32_t stage;
        const char* record;
        float markX;  // source x of the mark
        float iconX;  // source x of the rank icon
    } marks[] = {
        {1, "0 0 0 0 0", 76, 190},     // never played
        {2, "3 1 12 2 40", 224, 114},  // cleared with rank 2
        {3, "5 2 30 4 90", 150, 38},   // cleared with rank 4
        {4, "6 0 0 0 0", 76, 190},     // tried, never cleared
        {5, "1 1 8 1 9", 224, 152},
    };
    std::map<int32_t, std::string> lines;
    // Stages 6 and 7 are not named and get blank lines, so the cleared ones are 2, 3 and 5.
    for (const Mark& m : marks) lines[stageIndex(1, m.stage)] = m.record;
    writeSave(saveFile(1, lines));
    Script script;
    at(script, 1, 1).frame({}, [&] {
        for (const Mark& m : marks) {
            // Stages stand 50 apart and alternate between two heights: stage 1 is at (23, 170),
            // stage 2 at (73, 260).
            const float x = float(50 * m.stage - 27), y = m.stage % 2 ? 170.0f : 260.0f;
            int32_t markFound = 0, iconFound = 0;
            for (const auto& q : LunaTesting::LastFrameQuads()) {
                if (q.sprite != spriteOf(SPRITE_STAGESELECT_ONCHIP) || q.rotated || q.dst.x != x ||
                    q.dst.y != y) {
                    continue;
                }
                // Mark and icon share the same top left corner, so the drawn width, 76 or 38,
                // tells them apart.
                if (q.dst.w == 76 && q.src.x == m.markX && q.src.y == 0 && q.src.w == 74) ++markFound;
                if (q.dst.w == 38 && q.src.x == m.iconX && q.src.y == 72) ++iconFound;
            }
            EXPECT_EQ(markFound, 1) << "mark of stage " << m.stage;
            EXPECT_EQ(iconFound, 1) << "rank icon of stage " << m.stage;
        }
        EXPECT_EQ(g_stageSelect.clearedCount, 3);
        // Digit n is cut from x = 144 + 50 * n, which is 294 for 3.
        EXPECT_EQ(quadsFrom(SPRITE_STAGESELECT, 144 + 50 * 3, 480).size(), 1u) << "the counter shows 3";
    });
    run(script);
}

}  // namespace
