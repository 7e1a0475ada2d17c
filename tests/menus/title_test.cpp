// The title through the real frame loop: the intro's timing and skips, the main menu's wrap, the
// records pages, the volume options with their file, and the effect volume reaching play's sounds.
#include "menus/title.h"

#include <gtest/gtest.h>

#include <string>

#include "menus/key_config.h"
#include "play/play_state.h"
#include "shell/frame_loop.h"
#include "shell/resources.h"
#include "shell/saved_data.h"
#include "tests/menus/menu_driver.h"
#include "tests/support/scratch_directory.h"

using namespace menutest;
using LunaTesting::SoundCallKind;

namespace {

// The tests steer the program in two ways: through scripted keys, and by setting g_titleState in a
// then() step just before the frame under test. That shortcut saves walking the menus to every
// starting point, but the frame itself still goes through the real input path.
class TitleScene : public ::testing::Test {
protected:
    void SetUp() override { layOutMenuGame(dir.path()); }
    void write(const std::string& file, const std::string& text) { writeFile(dir.path() + "/" + file, text); }
    std::string read(const std::string& file) {
        const std::string path = dir.path() + "/" + file;
        // A file that does not exist gives a marker text, so a comparison fails with a readable
        // message instead of an attempt to read it.
        return fileExists(path) ? readFile(path) : "<missing>";
    }
    void run(Script& script) { script.run(dir.path()); }

    cScratchDirectory dir;
};

TEST_F(TitleScene, MenuTakesInputFromFrame200) {
    // The intro counts frames; a DOWN press moves the menu only once the count has reached 200.
    struct Case {
        // The press frame is counted from 1. For 199 the script runs 198 empty frames and then
        // presses, and the press is lost; one frame later the same press moves from Start to
        // Records. The intro is not skipped here, since a skip would move the count.
        int32_t pressOnFrame;
        int32_t expectedItem;
    } cases[] = {{199, MENU_START}, {200, MENU_RECORDS}};
    for (const Case& c : cases) {
        Script script;
        script.frames(c.pressOnFrame - 1).frame(keys(BUTTON_DOWN), [&] {
            EXPECT_EQ(g_titleState.frame, c.pressOnFrame);
            EXPECT_EQ(g_titleState.menuItem, c.expectedItem) << "DOWN on frame " << c.pressOnFrame;
        });
        run(script);
    }
}

TEST_F(TitleScene, IntroSlidesPanelLogoAndLabelsIntoPlace) {
    Script script;
    // The panel moves 4 a frame from 680, so after 154 frames it is at 64 and after 155 at 60,
    // where it stops. The 59 empty frames and the last checked one bring the count to 215, and the
    // panel must still be at 60.
    script.frames(153)
        .frame({}, [] { EXPECT_EQ(g_titleState.panelX, 64); })
        .frame({}, [] { EXPECT_EQ(g_titleState.panelX, 60); })
        .frames(59)
        .frame({}, [] {
            EXPECT_EQ(g_titleState.frame, 215);
            EXPECT_EQ(g_titleState.panelX, 60);
            EXPECT_EQ(g_titleState.logoX, 10);
            // An intro that runs its course leaves the labels at 32, which is 36 steps of 12 from
            // -400. A SQUARE skip puts them at 30 instead, so the two resting places differ.
            EXPECT_EQ(g_titleState.menuX, 32);
        });
    run(script);
}

TEST_F(TitleScene, SquareSkipsTheIntroWhileCircleOnlyWakesTheMenu) {
    // Both buttons jump the frame count to 199. SQUARE also places the labels at once, while
    // CIRCLE leaves them at -400 and the next frame moves them on by 12 to -388.
    struct Case {
        ButtonBits button;
        int32_t menuXAfter;      // in the frame of the press
        int32_t menuXNextFrame;  // labels keep sliding from where they were unless skipped
    } cases[] = {{BUTTON_SQUARE, 30, 30}, {BUTTON_CIRCLE, -400, -388}};
    for (const Case& c : cases) {
        Script script;
        // Nine empty frames put the press on the tenth, hence the ten steps in the panel's
        // expected place: 680 - 40 = 640.
        script.frames(9)
            .frame(keys(c.button),
                   [&] {
                       EXPECT_EQ(g_titleState.frame, 199);
                       EXPECT_EQ(g_titleState.menuX, c.menuXAfter);
                       EXPECT_EQ(g_titleState.panelX, 680 - 4 * 10) << "the panel keeps its own pace";
                   })
            .frame(keys(BUTTON_DOWN), [&] {
                // The count has gone from 199 to 200, the first value at which the menu listens,
                // so DOWN already works in the frame after the press.
                EXPECT_EQ(g_titleState.frame, 200);
                EXPECT_EQ(g_titleState.menuX, c.menuXNextFrame);
                EXPECT_EQ(g_titleState.menuItem, MENU_RECORDS) << "the menu takes input at once";
            });
        run(script);
    }
}

TEST_F(TitleScene, MainMenuWraps) {
    // The order is Start, Records, Options, Quit. UP and DOWN in the same frame are both carried
    // out, so the item ends where it began but two focus sounds play.
    struct Case {
        int32_t from;
        ButtonBits buttons;
        int32_t to;
        int32_t sounds;
    } cases[] = {
        {MENU_START, BUTTON_UP, MENU_QUIT, 1},
        {MENU_QUIT, BUTTON_DOWN, MENU_START, 1},
        {MENU_QUIT, BUTTON_UP | BUTTON_DOWN, MENU_QUIT, 2},
        {MENU_RECORDS, BUTTON_UP, MENU_START, 1},
        {MENU_OPTIONS, BUTTON_DOWN, MENU_QUIT, 1},
    };
    for (const Case& c : cases) {
        Script script;
        script.skipIntro()
            .then([&] {
                // Setting the item in then() puts it in place before the frame reads its keys, and
                // clearing the log leaves only that frame's sounds.
                g_titleState.menuItem = c.from;
                LunaTesting::ClearSoundCalls();
            })
            .frame(keys(c.buttons), [&] {
                EXPECT_EQ(g_titleState.menuItem, c.to) << "from " << c.from << " with " << c.buttons;
                EXPECT_EQ(soundCalls(SoundCallKind::PlayOnce, g_seMenuFocus), c.sounds);
            });
        run(script);
    }
}

TEST_F(TitleScene, RecordsPagesWrapOverTheOpenWorlds) {
    // One open world leaves no page to turn to, so the world stays and nothing sounds. With four
    // open, LEFT from 1 goes to 4 and RIGHT from 4 goes to 1.
    struct Case {
        int32_t worldsOpen;
        int32_t from;
        ButtonBits press;
        int32_t world;
        int32_t sounds;
    } cases[] = {
        {1, 1, BUTTON_RIGHT, 1, 0}, {1, 1, BUTTON_LEFT, 1, 0},  {4, 1, BUTTON_LEFT, 4, 1},
        {4, 4, BUTTON_RIGHT, 1, 1}, {4, 2, BUTTON_RIGHT, 3, 1},
    };
    for (const Case& c : cases) {
        // The line given for stage 1 still has a clear in it. World 1 thus keeps its six cleared
        // stages, and the worlds after it stay open.
        write("save/save.dat", saveFile(c.worldsOpen, {{0, "5 1 7 2 0"}}));
        Script script;
        script.skipIntro()
            .frame(keys(BUTTON_DOWN))
            .frame()
            .frame(keys(BUTTON_CIRCLE), [] { EXPECT_EQ(g_titleState.subState, TITLE_RECORDS); })
            .then([&] {
                g_titleState.recordsWorld = c.from;
                LunaTesting::ClearSoundCalls();
            })
            .frame(keys(c.press),
                   [&] {
                       EXPECT_EQ(g_titleState.recordsWorldCount, c.worldsOpen);
                       EXPECT_EQ(g_titleState.recordsWorld, c.world);
                       EXPECT_EQ(soundCalls(SoundCallKind::PlayOnce, g_seMenuFocus), c.sounds);
                   })
            .frame({}, [&] {
                // The page shows the new world's banner over its records.
                const int32_t w = c.world - 1;
                // Banners lie four to a row, 236 apart, with rows 90 apart. World 4 has w = 3 and
                // is cut from (708, 535); a fifth world would start the next row at (0, 625).
                auto banner = quadsFrom(SPRITE_STAGESELECT, float(236 * (w % 4)), float(535 + 90 * (w / 4)));
                // An ASSERT, because banner[0] is read next and would not exist in an empty
                // result.
                ASSERT_EQ(banner.size(), 1u);
                EXPECT_EQ(banner[0].dst.x, 300);
            });
        run(script);
    }
}

TEST_F(TitleScene, RecordsShowOnlyTheFieldsThatAreSet) {
    // World 1 stage 1: 5 tries, 1 clear, 7 moves, rank 2, no seconds.
    write("save/save.dat", saveFile(1, {{0, "5 1 7 2 0"}}));
    Script script;
    script.skipIntro().frame(keys(BUTTON_DOWN)).frame().frame(keys(BUTTON_CIRCLE)).frame({}, [] {
        // Reads the digit drawn at a place back from its source quad: digits are 21 wide from x =
        // 640, so a source x of 745 is a 5. It gives -1 when no digit is drawn there, which keeps
        // a blank apart from a drawn 0.
        auto digitAt = [](int32_t x, int32_t y) {
            for (const auto& q : LunaTesting::LastFrameQuads()) {
                if (q.sprite == spriteOf(SPRITE_TITLE) && q.src.y == 436 && q.dst.x == x && q.dst.y == y) {
                    return int32_t(q.src.x - 640) / 21;
                }
            }
            return -1;
        };
        // Tries are padded to two digits, so 5 is drawn as 05 at 248 and 266.
        EXPECT_EQ(digitAt(248, 180), 0);
        EXPECT_EQ(digitAt(266, 180), 5);
        EXPECT_EQ(digitAt(346, 180), 1);
        // Moves are padded as well: the first place at 400 is a 0 and the last at 436 is the 7.
        EXPECT_EQ(digitAt(400, 180), 0);
        EXPECT_EQ(digitAt(436, 180), 7);
        EXPECT_EQ(digitAt(536, 180), -1) << "no seconds recorded";
        EXPECT_EQ(digitAt(248, 220), -1) << "stage 2 was never tried";
        // The rank icon's source x falls by 38 per rank, so rank 2 is cut from 754. Exactly one
        // match also means that no untried stage shows this icon.
        EXPECT_EQ(quadsFrom(SPRITE_TITLE, 830 - 38 * 2, 403).size(), 1u);
        int32_t names = 0;
        for (const auto& text : LunaTesting::LastFrameTexts()) {
            const int32_t stage = int32_t(text.y - 180) / 40 + 1;
            // Names stand 40 apart from y = 180, so y = 260 is stage 3. Both tests on y are
            // needed: integer division rounds towards zero, so a text at 150 would count as stage
            // 1 without the remainder test, and one at 140 gives stage 0. The range has to hold
            // before the title table is indexed.
            if (text.x != 23 || (text.y - 180) % 40 != 0 || stage < 1 || stage > 7) continue;
            names += text.text == g_stageTitles[stageIndex(1, stage)].name;
        }
        EXPECT_EQ(names, 7) << "every stage's name is shown, tried or not";
    });
    run(script);
}

TEST_F(TitleScene, VolumesStepInTensWithinZeroToHundred) {
    // A step that would leave the range is dropped, not cut to the limit: 95 stays 95 on RIGHT
    // because 105 is too much, and 5 stays 5 on LEFT. The pad page row shows that a press on
    // another item changes neither volume.
    struct Case {
        int32_t item;
        int32_t start;
        ButtonBits press;
        int32_t expected;
    } cases[] = {
        {OPTION_MUSIC_VOLUME, 95, BUTTON_LEFT, 85}, {OPTION_MUSIC_VOLUME, 95, BUTTON_RIGHT, 95},
        {OPTION_MUSIC_VOLUME, 5, BUTTON_LEFT, 5},   {OPTION_MUSIC_VOLUME, 100, BUTTON_RIGHT, 100},
        {OPTION_EFFECT_VOLUME, 0, BUTTON_LEFT, 0},  {OPTION_EFFECT_VOLUME, 70, BUTTON_RIGHT, 80},
        {OPTION_PAD_PAGE, 50, BUTTON_RIGHT, 50},
    };
    for (const Case& c : cases) {
        // Both volumes start out equal, so one start value serves to check that the other volume
        // was left alone. The file holds music first, then effects.
        write("save/vol.dat", std::to_string(c.start) + " " + std::to_string(c.start) + "\r\n");
        Script script;
        script.skipIntro()
            .toOptions()
            .then([&] {
                g_titleState.optionsItem = c.item;
                LunaTesting::ClearSoundCalls();
            })
            .frame(keys(c.press),
                   [&] {
                       const VolumeSettings& v = g_playState.volume;
                       const int32_t changed = c.item == OPTION_EFFECT_VOLUME ? v.seVolume : v.bgmVolume;
                       const int32_t other = c.item == OPTION_EFFECT_VOLUME ? v.bgmVolume : v.seVolume;
                       EXPECT_EQ(changed, c.expected) << "item " << c.item << " from " << c.start;
                       EXPECT_EQ(other, c.start);
                       // The focus sound plays for each of these presses, even when the value
                       // stays at its limit or the item has no volume.
                       EXPECT_EQ(soundCalls(SoundCallKind::PlayOnce, g_seMenuFocus), 1);
                   })
            .frame({}, [&] {
                // Three digits, leading zeros drawn.
                const bool volumeItem = c.item == OPTION_MUSIC_VOLUME || c.item == OPTION_EFFECT_VOLUME;
                const int32_t shown = volumeItem ? c.expected : c.start;
                // The two volumes are drawn on rows of their own. For the pad page item the music
                // row is read, and it must still show the start value.
                const float y = c.item == OPTION_EFFECT_VOLUME ? 340 : 268;
                int32_t digits[3] = {-1, -1, -1};
                for (const auto& q : LunaTesting::LastFrameQuads()) {
                    // The digits 0 to 9 are 24 wide from source x 976, so they end before 1216; a
                    // quad on that strip from 1216 on is no digit.
                    if (q.sprite != spriteOf(SPRITE_TITLE) || q.src.y != 480 || q.dst.y != y ||
                        q.src.x >= 1216) {
                        continue;
                    }
                    // The places are 26 apart from x = 300. A volume of 85 fills them with 0, 8
                    // and 5.
                    const int32_t place = int32_t(q.dst.x - 300) / 26;
                    if (place >= 0 && place < 3) digits[place] = int32_t(q.src.x - 976) / 24;
                }
                // A place that was not drawn keeps its -1 and spoils the sum: 85 without its
                // leading zero would give -100 + 80 + 5 = -15.
                EXPECT_EQ(digits[0] * 100 + digits[1] * 10 + digits[2], shown);
            });
        run(script);
    }
}

TEST_F(TitleScene, VolumesAreSavedOnlyWhenTheOptionsAreLeft) {
    struct Case {
        const char* how;
        ButtonBits leave;
        int32_t itemBeforeLeaving;
    } cases[] = {{"R1", BUTTON_R1, OPTION_MUSIC_VOLUME}, {"back item", BUTTON_CIRCLE, OPTION_BACK}};
    for (const Case& c : cases) {
        // Written again for each case, because the case before has left 60 70 in the same
        // directory.
        write("save/vol.dat", "40 70\r\n");
        Script script;
        script.skipIntro()
            .toOptions()
            .then([] { g_titleState.optionsItem = OPTION_MUSIC_VOLUME; })
            .frame(keys(BUTTON_RIGHT))
            .frame()
            .frame(keys(BUTTON_RIGHT), [&] { EXPECT_EQ(read("save/vol.dat"), "40 70\r\n") << c.how; })
            .then([&] { g_titleState.optionsItem = c.itemBeforeLeaving; })
            .frame(keys(c.leave), [&] {
                // Two RIGHT presses of ten take the music from 40 to 60. The same text was still
                // 40 70 right after the second press, so the write belongs to the leaving frame.
                EXPECT_EQ(read("save/vol.dat"), "60 70\r\n") << c.how;
                EXPECT_EQ(g_titleState.subState, TITLE_MAIN_MENU);
            });
        run(script);
    }
}

TEST_F(TitleScene, EffectVolumeReachesThePlaySoundsToo) {
    // Starting at 100 makes the single LEFT press below give exactly 90.
    write("save/vol.dat", "100 100\r\n");
    Script script;
    script.skipIntro()
        .toOptions()
        .then([] {
            // Play's sounds as loadPlayResources leaves them after a first stage.
            for (LunaSoundHandle& se : g_playSe)
                se = LunaSound::CreateFromFile("SE/menufocus.wav", 0, 1, 1, 1);
            g_titleState.optionsItem = OPTION_EFFECT_VOLUME;
            // Cleared after the sounds are created, so the volume calls found later were made by
            // the key press.
            LunaTesting::ClearSoundCalls();
        })
        .frame(keys(BUTTON_LEFT), [] {
            for (LunaSoundHandle se : g_playSe) {
                ASSERT_NE(se, LUNA_NO_SOUND);
                bool set = false;
                for (const auto& call : LunaTesting::SoundCalls()) {
                    // One matching call per handle is enough, and other volume calls in the same
                    // frame do no harm. The handles are checked one by one, so a sound that was
                    // passed over is named in the failure.
                    if (call.kind == SoundCallKind::Volume && call.handle == se && call.volume == 90.0f)
                        set = true;
                }
                EXPECT_TRUE(set) << "play sound " << se << " keeps its old volume";
            }
        });
    run(script);
}

TEST_F(TitleScene, StartSwitchesToTheStageSelectWithItsMusic) {
    Script script;
    script.skipIntro().frame(keys(BUTTON_CIRCLE), [] {
        EXPECT_EQ(g_scene, SCENE_STAGE_SELECT);
        EXPECT_EQ(spriteOf(SPRITE_TITLE), nullptr);
        const auto files = createdSounds();
        // The log goes back to the start of the run and also holds earlier sounds, so the last
        // entry is the one that belongs to the switch.
        ASSERT_FALSE(files.empty());
        EXPECT_EQ(files.back(), "BGM/BGM02.ogg");
    });
    run(script);
}

TEST_F(TitleScene, VolumesAndKeysPersistAcrossARestart) {
    // Two runs share one directory, and run() resets the state in memory in between, so the second
    // can know the new values only from files. The first lowers the effect volume from 100 to 90
    // and gives key code 19 to row 7. It then sends that raw code, since keys(BUTTON_R1) would
    // still send 31. Taking it as R1 leaves the options, which is also when the volumes are saved.
    Script first;
    first.skipIntro()
        .toOptions()
        .then([] { g_titleState.optionsItem = OPTION_EFFECT_VOLUME; })
        .frame(keys(BUTTON_LEFT))
        .frame()
        .then([] { g_titleState.optionsItem = OPTION_KEYBOARD_PAGE; })
        .frame(keys(BUTTON_CIRCLE))
        .frame()
        .then([] { g_keyConfigCursor = 7; })  // R1
        .frame(keys(BUTTON_SQUARE))
        .frame()
        .frame(withKey({}, 19))
        .then([] { g_keyConfigCursor = KEYBOARD_ROWS; })
        .frames(3, keys(BUTTON_SQUARE))
        .frame(withKey({}, 19), [] { EXPECT_EQ(g_titleState.subState, TITLE_MAIN_MENU) << "R is R1 now"; });
    run(first);

    Script second;
    // A single empty frame is enough: the saved values have to be in place by the end of the first
    // frame.
    second.frame({}, [] {
        EXPECT_EQ(g_playState.volume.seVolume, 90);
        // The music volume was never touched, so it must come back as the 100 it started with.
        EXPECT_EQ(g_playState.volume.bgmVolume, 100);
        EXPECT_EQ(g_keyCodes[7], 19);
    });
    run(second);
}

}  // namespace
