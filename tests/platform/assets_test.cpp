// Assets: the lookup order (data folder, pack, program directory), decoding of images and sounds,
// bad files giving the null handle or -1, and the ini reader.
#include "tests/platform/platform_fixture.h"

namespace platform_test {
namespace {

using Assets = PlatformTest;

// A failed load reads as -1, so a missing file can't be mistaken for a picture of some width. The
// handle is released on both paths; releasing null does nothing, as NullHandlesDoNothing checks.
int32_t widthOf(const char* file) {
    LunaTextureHandle t = LunaTexture::CreateFromFile(file, 14, 0);
    const int32_t w = t ? LunaTexture::Width(t) : -1;
    LunaTexture::Release(t);
    return w;
}

TEST_F(Assets, LooseFilesComeFirstThenThePackThenTheProgramDirectory) {
    TempDir dir;
    // Each copy has its own width, so the width read back tells which copy was opened. a.tga lies
    // in the folder (1) and the pack (2), b.tga in the pack (3) and the program directory (4), and
    // c.tga in the program directory alone (5).
    dir.write("data/img/a.tga", tgaImage(1, 1, 0xFFFF0000));
    dir.write("data.bin", storedZip({{"img/a.tga", tgaImage(2, 1, 0xFF00FF00)},
                                     {"img/b.tga", tgaImage(3, 1, 0xFF00FF00)}}));
    dir.write("img/b.tga", tgaImage(4, 1, 0xFF0000FF));
    dir.write("img/c.tga", tgaImage(5, 1, 0xFF0000FF));
    LunaTesting::SetProgramDirectory(dir.path());
    ASSERT_TRUE(LunaFile::MountPack(0, dir.file("data").c_str(), dir.file("data.bin").c_str()));
    EXPECT_EQ(widthOf("img/a.tga"), 1);
    EXPECT_EQ(widthOf("img/b.tga"), 3);
    EXPECT_EQ(widthOf("img/c.tga"), 5);
    EXPECT_EQ(widthOf("img/missing.tga"), -1);
}

TEST_F(Assets, PackThatIsNoZipIsSkipped) {
    TempDir dir;
    dir.write("data.bin", std::string("this is not an archive"));
    dir.write("img/c.tga", tgaImage(5, 1, 0xFF0000FF));
    LunaTesting::SetProgramDirectory(dir.path());
    // Mounting still reports success when the pack can't be read as a zip, and the lookup goes on
    // to the program directory, where c.tga is 5 wide.
    EXPECT_TRUE(LunaFile::MountPack(0, dir.file("data").c_str(), dir.file("data.bin").c_str()));
    EXPECT_EQ(widthOf("img/c.tga"), 5);
}

TEST_F(Assets, ImagesAndSoundsDecode) {
    TempDir dir;
    dir.write("a.png", pngImage());
    // The 600 pixels are packed in runs of up to 128, so the third run covers pixels 256 to 383
    // and crosses the end of the first row at 300. A decoder that started a new run with each row
    // would fail here.
    dir.write("b.tga", tgaImageRle(300, 2, 0x80FFFFFF));
    dir.write("c.wav", wavSound());
    LunaTesting::SetProgramDirectory(dir.path());
    // No pack is named and the data folder is never made, so the three files are found through the
    // program directory.
    ASSERT_TRUE(LunaFile::MountPack(0, dir.file("data").c_str(), nullptr));
    LunaTextureHandle png = LunaTexture::CreateFromFile("a.png", 14, 0);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(LunaTexture::Width(png), 2);
    EXPECT_EQ(LunaTexture::Height(png), 1);
    LunaTextureHandle tga = LunaTexture::CreateFromFile("b.tga", 14, 0);
    ASSERT_NE(tga, nullptr);
    EXPECT_EQ(LunaTexture::Width(tga), 300);

    // The log is emptied first so that the indices checked below count from the first of the two
    // creates.
    LunaTesting::ClearSoundCalls();
    const LunaSoundHandle effect = LunaSound::CreateFromFile("c.wav", 0, 1, 1, 1);
    // The same file is loaded twice, with only the fourth argument changed. Both loads must
    // succeed and must not share a handle, since the two sounds are driven separately below.
    const LunaSoundHandle music = LunaSound::CreateFromFile("c.wav", 0, 1, 0, 1);
    ASSERT_GE(effect, 0);
    ASSERT_GE(music, 0);
    EXPECT_NE(effect, music);
    EXPECT_EQ(LunaTesting::SoundFile(music), "c.wav");
    LunaSound::SetVolumePercent(music, 40, 0);
    LunaSound::PlayLooped(music, -1, 0, 0);
    LunaSound::PlayOnce(effect, 0);
    LunaSound::StopAndRewind(music, 0);
    LunaSound::Release(music);
    // Once released, the handle no longer names a file; before the release it gave c.wav.
    EXPECT_EQ(LunaTesting::SoundFile(music), "");
    const auto& calls = LunaTesting::SoundCalls();
    // Two creates, then volume, looped play, single play, stop and release make seven entries, so
    // the release is at index 6. The SoundFile queries add none.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].kind, LunaTesting::SoundCallKind::Create);
    EXPECT_EQ(calls[0].file, "c.wav");
    EXPECT_EQ(calls[0].handle, effect);
    EXPECT_EQ(calls[6].kind, LunaTesting::SoundCallKind::Release);
}

TEST_F(Assets, BadFilesGiveNoHandle) {
    TempDir dir;
    // The cut files keep the start that marks their format and lose what follows, so the failure
    // has to come from decoding and not from an unknown file type.
    Bytes cutPng = pngImage();
    cutPng.resize(40);
    Bytes cutTga = tgaImageRle(64, 64, 0xFFFFFFFF);
    // 4096 pixels make 32 packets of 5 bytes. Dropping 3 bytes leaves the last packet with its run
    // byte and one colour byte, so only the very end of the picture is missing.
    cutTga.resize(cutTga.size() - 3);
    Bytes badTga = tgaImage(2, 2, 0xFFFFFFFF);
    // Offset 16 is the depth byte that tgaHeader writes after its twelve leading bytes and the two
    // 16-bit sizes.
    badTga[16] = 16;  // a bit depth that is not read
    Bytes cutWav = wavSound();
    cutWav.resize(20);
    dir.write("cut.png", cutPng);
    dir.write("junk.png", std::string(100, 'x'));
    dir.write("cut.tga", cutTga);
    dir.write("bad.tga", badTga);
    dir.write("cut.wav", cutWav);
    dir.write("junk.ogg", std::string("OggS") + std::string(200, '\x01'));
    dir.write("junk.lfd", std::string("nothing a font has\n"));
    // The description itself holds a glyph, but the page image it names is never written, so the
    // font has to fail because of its page.
    dir.write("nopage.lfd",
              std::string("common lineHeight=16\npage id=0 file=\"gone.tga\"\n"
                          "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4 page=0\n"));
    LunaTesting::SetProgramDirectory(dir.path());
    ASSERT_TRUE(LunaFile::MountPack(0, dir.file("data").c_str(), nullptr));
    for (const char* image : {"cut.png", "junk.png", "cut.tga", "bad.tga", "none.png"}) {
        EXPECT_EQ(LunaTexture::CreateFromFile(image, 14, 0), nullptr) << image;
    }
    for (const char* sound : {"cut.wav", "junk.ogg", "none.wav"}) {
        // Both values of the fourth argument are tried, so neither way of loading may hand out a
        // handle for a bad file.
        EXPECT_EQ(LunaSound::CreateFromFile(sound, 0, 1, 1, 1), LUNA_NO_SOUND) << sound;
        EXPECT_EQ(LunaSound::CreateFromFile(sound, 0, 1, 0, 1), LUNA_NO_SOUND) << sound;
    }
    // A failed create is logged too, with LUNA_NO_SOUND as its handle.
    EXPECT_EQ(LunaTesting::SoundCalls().back().handle, LUNA_NO_SOUND);
    for (const char* font : {"junk.lfd", "nopage.lfd", "none.lfd"}) {
        EXPECT_EQ(LunaFontSprite2D::CreateFromFile(font, ".tga", 1, 1024, false, 14), nullptr) << font;
    }
}

TEST(Profile, ReadsIntegersLikeTheWindowsIniReader) {
    TempDir dir;
    // The first CIRCLE belongs to another section, so a reader that ignored sections would return
    // 9 instead of 12. The cases also ask in a different letter case than the file uses, and one
    // key has spaces around its equals sign.
    dir.write("KeyMap.ini", std::string("; a comment\r\n[OTHER]\r\nCIRCLE=9\r\n[Player1]\r\n"
                                        "circle = 12\r\nKEY_UP=300\r\nneg=-4\r\nword=abc\r\n"
                                        "tail=17xyz\r\nempty=\r\n"));
    const std::string path = dir.file("KeyMap.ini");
    struct Case {
        const char* section;
        const char* key;
        int32_t want;
    };
    // The default 77 is for a missing section, a missing key or an empty value. A value that is
    // present but has no leading digits gives 0, and 17xyz gives the digits before the first
    // letter.
    const std::vector<Case> cases = {
        {"PLAYER1", "CIRCLE", 12},  {"PLAYER1", "KEY_UP", 300}, {"PLAYER1", "NEG", -4},
        {"PLAYER1", "WORD", 0},     {"PLAYER1", "TAIL", 17},    {"PLAYER1", "EMPTY", 77},
        {"PLAYER1", "MISSING", 77}, {"PLAYER2", "CIRCLE", 77},  {"OTHER", "circle", 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LunaProfile::ReadInt(c.section, c.key, 77, path.c_str()), c.want)
            << c.section << " " << c.key;
    }
    EXPECT_EQ(LunaProfile::ReadInt("PLAYER1", "CIRCLE", 5, dir.file("none.ini").c_str()), 5);
    // A path joined with a backslash names the same file.
    EXPECT_EQ(LunaProfile::ReadInt("PLAYER1", "CIRCLE", 5, (dir.path() + "\\KeyMap.ini").c_str()), 12);
}

}  // namespace
}  // namespace platform_test

namespace platform_test {
namespace {

// This test boots by itself instead of using the fixture, whose SetUp would already have booted
// before the driver name could be changed.
TEST(Silent, WithoutAnAudioDeviceSoundsFoundStillGetHandles) {
    LunaTesting::UseHeadless();
    // SDL reads this variable when audio starts, so it has to be set before Boot. Boot must still
    // succeed with a driver that doesn't exist.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ASSERT_TRUE(LunaTesting::Boot());
    TempDir dir;
    dir.write("c.wav", wavSound());
    LunaTesting::SetProgramDirectory(dir.path());
    LunaFile::MountPack(0, dir.file("data").c_str(), nullptr);
    // The handle depends on whether the file is found, not on whether it can be heard: c.wav gets
    // one, and none.wav below gets LUNA_NO_SOUND.
    const LunaSoundHandle found = LunaSound::CreateFromFile("c.wav", 0, 1, 1, 1);
    EXPECT_GE(found, 0);
    EXPECT_EQ(LunaSound::CreateFromFile("none.wav", 0, 1, 1, 1), LUNA_NO_SOUND);
    LunaSound::SetVolumePercent(found, 30, 0);
    LunaSound::PlayLooped(found, -1, 0, 0);
    LunaSound::StopAndRewind(found, 0);
    LunaSound::Release(found);
    // Six entries: two creates, the failed one included, then volume, looped play, stop and
    // release.
    EXPECT_EQ(LunaTesting::SoundCalls().size(), 6u);
    LunaTesting::Shutdown();
    // The environment belongs to the whole process, so the driver name is changed again here;
    // tests that boot later would otherwise start without audio.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace platform_test
