// Sprite slots, the common resources and the music switch on the real platform: what each load
// and release leaves in the slots, what it logs, and which sound calls a change of music makes.
#include "shell/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/luna_testing.h"
#include "play/play_state.h"
#include "tests/support/captured_stdout.h"
#include "tests/support/fixture_media.h"
#include "tests/support/reset_game_state.h"
#include "tests/support/scratch_directory.h"

namespace {

using LunaTesting::SoundCallKind;

// Checks sprite slots, the common resources and changes of music against real files in a scratch
// directory. SetUp lays out the data directories and a small image, boots the platform and mounts
// the directory as pack 0, so a test names its files relative to data. The slots and sound handles
// are globals shared with the loaders, and the platform's record of sound calls and drawn quads
// shows what they did.
class ResourceSlots : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameState();
        for (const char* dir : {"data/img", "data/SE", "data/BGM"}) std::filesystem::create_directories(dir);
        writeTinyPng("data/img/tiny.png");
        LunaTesting::UseHeadless();
        ASSERT_TRUE(LunaTesting::Boot());
        LunaFile::MountPack(0, "data", "data.bin");
    }
    void TearDown() override {
        LunaTesting::Shutdown();
        resetGameState();
    }
    cScratchDirectory scratch_;
};

TEST_F(ResourceSlots, LoadAndReleaseLeaveTheSlotAsTheImageAllows) {
    cCapturedStdout out;
    loadSprite(SPRITE_MAIN, "img/tiny.png");
    EXPECT_NE(g_spriteTable[SPRITE_MAIN].texture, nullptr);
    EXPECT_NE(g_spriteTable[SPRITE_MAIN].sprite, nullptr);
    EXPECT_EQ(LunaTexture::Width(g_spriteTable[SPRITE_MAIN].texture), 2);

    // A missing file still leaves a sprite object in the slot, so a null texture is the sign of a
    // failed load, and the slot needs releasing like any other.
    loadSprite(SPRITE_TITLE, "img/missing.png");
    EXPECT_EQ(g_spriteTable[SPRITE_TITLE].texture, nullptr);
    EXPECT_NE(g_spriteTable[SPRITE_TITLE].sprite, nullptr);  // a sprite without texture

    releaseSprite(SPRITE_MAIN);
    releaseSprite(SPRITE_TITLE);
    releaseSprite(SPRITE_NEXTWORLD);  // empty: only its log line
    // Looks through forty slots rather than the three just released, so a load that wrote to a
    // wrong slot would show.
    for (int32_t slot = 0; slot < 40; ++slot) {
        EXPECT_EQ(g_spriteTable[slot].texture, nullptr) << slot;
        EXPECT_EQ(g_spriteTable[slot].sprite, nullptr) << slot;
    }
    // The failure note has no line feed of its own, so the first release message follows it on the
    // same line.
    EXPECT_EQ(out.text(),
              "【loadSprite】 filename: img/tiny.png\n\n"
              "【loadSprite】 filename: img/missing.png\n\n【 ! loadSprite Failed】"
              "【releaseSprite】\n【releaseSprite】\n【releaseSprite】\n");
}

TEST_F(ResourceSlots, ASpriteDrawsWithTheTextureOfItsSlot) {
    loadSprite(SPRITE_MAIN, "img/tiny.png");
    LunaSpriteHandle sprite = spriteOf(SPRITE_MAIN);
    // The quad goes through the queue in a fixed order: clear, queue, upload, then draw between
    // BeginScene and EndScene. It is read back only after PresentFrame, as part of the last frame.
    LunaSprite::ClearQueue(sprite);
    LunaSprite::QueueQuad(sprite, {10, 20, 2, 2}, 32767.0f, 0xFFFFFFFF, {0, 0, 2, 2});
    LunaSprite::UploadQueue(sprite);
    ASSERT_TRUE(Luna3D::BeginScene());
    LunaSprite::Draw(sprite);
    Luna3D::EndScene();
    Luna3D::PresentFrame();
    ASSERT_EQ(LunaTesting::LastFrameQuads().size(), 1u);
    EXPECT_EQ(LunaTesting::LastFrameQuads()[0].textureFile, "img/tiny.png");
    releaseSprite(SPRITE_MAIN);
}

TEST_F(ResourceSlots, CommonResourcesGiveTheMenuSoundTheEffectVolume) {
    writeTinyPng("data/img/stageselect.png");
    writeTinyWav("data/SE/menufocus.wav");
    writeTinyWav("data/SE/book.wav");
    // Music volume first, effect volume second. They differ, so that taking the wrong one shows.
    g_playState.volume = {80, 30};
    LunaTesting::ClearSoundCalls();
    loadCommonResources();
    EXPECT_NE(g_spriteTable[SPRITE_STAGESELECT].texture, nullptr);
    ASSERT_NE(g_seMenuFocus, LUNA_NO_SOUND);
    ASSERT_NE(g_seBook, LUNA_NO_SOUND);
    EXPECT_EQ(LunaTesting::SoundFile(g_seMenuFocus), "SE/menufocus.wav");
    const auto& calls = LunaTesting::SoundCalls();
    // Two sounds are created and one volume is set, which leaves no volume call for g_seBook.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[2].kind, SoundCallKind::Volume);
    EXPECT_EQ(calls[2].handle, g_seMenuFocus);
    EXPECT_EQ(calls[2].volume, 30.0f);
}

TEST_F(ResourceSlots, AChangeOfMusicReleasesTheOldAndLoopsTheNewAtTheMusicVolume) {
    writeTinyWav("data/BGM/a.wav");
    writeTinyWav("data/BGM/b.wav");
    g_playState.volume = {40, 100};
    struct Step {
        const char* file;
        bool created;  // the file exists
    };
    // The steps cover a start from silence, a change between two files, a file that is missing and
    // a start from the silence that it leaves.
    const Step steps[] = {
        {"BGM/a.wav", true}, {"BGM/b.wav", true}, {"BGM/none.ogg", false}, {"BGM/a.wav", true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.file);
        // Kept before changeMusic replaces g_bgm, since the release has to name the old handle.
        const LunaSoundHandle old = g_bgm;
        LunaTesting::ClearSoundCalls();
        changeMusic(s.file);
        EXPECT_EQ(g_bgm != LUNA_NO_SOUND, s.created);
        std::vector<SoundCallKind> kinds;
        for (const auto& call : LunaTesting::SoundCalls()) kinds.push_back(call.kind);
        // These three calls are expected even for the missing file: volume and play are then
        // called with the handle of the failed creation.
        std::vector<SoundCallKind> expected = {SoundCallKind::Create, SoundCallKind::Volume,
                                               SoundCallKind::PlayLooped};
        // The old music goes first, before the new is created.
        if (old != LUNA_NO_SOUND) expected.insert(expected.begin(), SoundCallKind::Release);
        ASSERT_EQ(kinds, expected);
        const auto& calls = LunaTesting::SoundCalls();
        if (old != LUNA_NO_SOUND) {
            EXPECT_EQ(calls[0].handle, old);
        }
        // Counted from the end because a release in front shifts the indexes: the creation is call
        // 1 of four or call 0 of three.
        EXPECT_EQ(calls[calls.size() - 3].file, s.file);
        EXPECT_EQ(calls[calls.size() - 2].volume, 40.0f);
        EXPECT_EQ(calls.back().handle, g_bgm);
    }
}

}  // namespace
