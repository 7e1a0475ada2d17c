// Assets: the lookup order (data folder, pack, program directory), decoding of images and sounds,
// bad files giving the null handle or -1, and the ini reader.
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "tests/platform/platform_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_directory.h"

namespace platform_test {
namespace {

using Assets = PlatformTest;

// The lookup tests give each copy of a name its own width, so the result tells which copy was
// loaded. A failed load gives -1, and its null handle still goes through Release.
int32_t widthOf(const char* file) {
    LunaTextureHandle t = LunaTexture::CreateFromFile(file, 14, 0);
    const int32_t w = t ? LunaTexture::Width(t) : -1;
    LunaTexture::Release(t);
    return w;
}

// Each name starts one place further down the lookup order: a.tga is in the data folder and the
// pack, b.tga in the pack and the program directory, c.tga in the program directory alone. Widths
// 1, 3 and 5 mean the earlier place won; 2 or 4 would mean the later one did.
TEST_F(Assets, LooseFilesComeFirstThenThePackThenTheProgramDirectory) {
    TempDir dir;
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

// MountPack still answers true when the pack file is no zip, and the lookup goes on to the program
// directory.
TEST_F(Assets, PackThatIsNoZipIsSkipped) {
    TempDir dir;
    dir.write("data.bin", std::string("this is not an archive"));
    dir.write("img/c.tga", tgaImage(5, 1, 0xFF0000FF));
    LunaTesting::SetProgramDirectory(dir.path());
    EXPECT_TRUE(LunaFile::MountPack(0, dir.file("data").c_str(), dir.file("data.bin").c_str()));
    EXPECT_EQ(widthOf("img/c.tga"), 5);
}

TEST_F(Assets, ImagesAndSoundsDecode) {
    TempDir dir;
    dir.write("a.png", pngImage());
    dir.write("b.tga", tgaImageRle(300, 2, 0x80FFFFFF));
    dir.write("c.wav", wavSound());
    LunaTesting::SetProgramDirectory(dir.path());
    ASSERT_TRUE(LunaFile::MountPack(0, dir.file("data").c_str(), nullptr));
    LunaTextureHandle png = LunaTexture::CreateFromFile("a.png", 14, 0);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(LunaTexture::Width(png), 2);
    EXPECT_EQ(LunaTexture::Height(png), 1);
    // The 600 pixels come in five runs, four of 128 and one of 88. The third run covers the last
    // 44 pixels of one row and the first 84 of the next, so the decoder has to carry a run over
    // the end of a row.
    LunaTextureHandle tga = LunaTexture::CreateFromFile("b.tga", 14, 0);
    ASSERT_NE(tga, nullptr);
    EXPECT_EQ(LunaTexture::Width(tga), 300);

    LunaTesting::ClearSoundCalls();
    const LunaSoundHandle effect = LunaSound::CreateFromFile("c.wav", 0, 1, 1, 1);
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
    EXPECT_EQ(LunaTesting::SoundFile(music), "");
    const auto& calls = LunaTesting::SoundCalls();
    // Two creates, volume, looped play, single play, stop and release make seven; SoundFile only
    // asks and is not logged.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].kind, LunaTesting::SoundCallKind::Create);
    EXPECT_EQ(calls[0].file, "c.wav");
    EXPECT_EQ(calls[0].handle, effect);
    EXPECT_EQ(calls[6].kind, LunaTesting::SoundCallKind::Release);
}

TEST_F(Assets, BadFilesGiveNoHandle) {
    TempDir dir;
    Bytes cutPng = pngImage();
    // A PNG opens with an 8-byte signature and a 25-byte IHDR chunk, so 40 bytes end 7 bytes into
    // the next chunk, before any pixel data.
    cutPng.resize(40);
    Bytes cutTga = tgaImageRle(64, 64, 0xFFFFFFFF);
    // 4096 pixels make 32 runs of 5 bytes each; the cut leaves the last run its count byte and one
    // byte of its colour.
    cutTga.resize(cutTga.size() - 3);
    Bytes badTga = tgaImage(2, 2, 0xFFFFFFFF);
    badTga[16] = 16;  // a bit depth that is not read
    Bytes cutWav = wavSound();
    cutWav.resize(20);
    dir.write("cut.png", cutPng);
    dir.write("junk.png", std::string(100, 'x'));
    dir.write("cut.tga", cutTga);
    dir.write("bad.tga", badTga);
    dir.write("cut.wav", cutWav);
    dir.write("junk.ogg", std::string("OggS") + std::string(200, '\x01'));
    // The explicit length keeps the zero bytes: built from the literal alone, the string would
    // stop after 5 bytes.
    dir.write("short.wav", std::string("RIFF\x04\0\0\0WAV", 11));  // under 12 bytes: no RIFF header
    dir.write("short.ogg", std::string("OggS\0", 5));
    dir.write("junk.lfd", std::string("nothing a font has\n"));
    dir.write("nopage.lfd",
              std::string("common lineHeight=16\npage id=0 file=\"gone.tga\"\n"
                          "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4 page=0\n"));
    LunaTesting::SetProgramDirectory(dir.path());
    ASSERT_TRUE(LunaFile::MountPack(0, dir.file("data").c_str(), nullptr));
    for (const char* image : {"cut.png", "junk.png", "cut.tga", "bad.tga", "none.png"}) {
        EXPECT_EQ(LunaTexture::CreateFromFile(image, 14, 0), nullptr) << image;
    }
    for (const char* sound : {"cut.wav", "junk.ogg", "short.wav", "short.ogg", "none.wav"}) {
        EXPECT_EQ(LunaSound::CreateFromFile(sound, 0, 1, 1, 1), LUNA_NO_SOUND) << sound;
        EXPECT_EQ(LunaSound::CreateFromFile(sound, 0, 1, 0, 1), LUNA_NO_SOUND) << sound;
    }
    // A failed load leaves an entry in the sound log too, with LUNA_NO_SOUND as its handle.
    EXPECT_EQ(LunaTesting::SoundCalls().back().handle, LUNA_NO_SOUND);
    for (const char* font : {"junk.lfd", "nopage.lfd", "none.lfd"}) {
        EXPECT_EQ(LunaFontSprite2D::CreateFromFile(font, ".tga", 1, 1024, false, 14), nullptr) << font;
    }
}

// Bytes patched into a one-entry stored zip so that its entry claims size bytes.
Bytes claimingSize(Bytes zip, uint32_t size) {
    // Finds the central record by counting back from the end of the archive: 22 bytes of end
    // record, 46 of fixed central header, then the name, whose length is in bytes 26 and 27 of the
    // local header. This holds only for a single entry without extra fields or comments, as
    // storedZip writes it.
    const size_t central = zip.size() - 22 - 46 - (zip[26] | zip[27] << 8);
    // The local header keeps the stored and the unpacked size at 18 and 22, the central record at
    // 20 and 24. All four change together, so the entry does not contradict itself.
    for (size_t at : {size_t{18}, size_t{22}, central + 20, central + 24}) {
        for (int i = 0; i < 4; ++i) zip[at + i] = static_cast<uint8_t>(size >> (8 * i));
    }
    return zip;
}

TEST_F(Assets, PicturesAndFilesLargerThanTheGameCanUseAreRefusedWithALogLine) {
    TempDir dir;
    Bytes headerOnlyTga = tgaImage(1, 1, 0xFFFFFFFF);
    // 18 bytes are the TGA header alone. Its claim of 4000 x 1000 passes the size check, so this
    // file fails later, on the missing pixels.
    headerOnlyTga.resize(18);
    headerOnlyTga[12] = 0xA0;  // 4000 x 1000
    headerOnlyTga[13] = 0x0F;
    headerOnlyTga[14] = 0xE8;
    headerOnlyTga[15] = 0x03;
    dir.write("data/huge.png", pngClaiming(65535, 65535));
    dir.write("data/wide.png", pngClaiming(4097, 1));
    // One column more than largest.tga: 4,196,352 pixels against 4,194,304. Neither side is as
    // long as the 4000 that header.tga is allowed, so the pixel count is what refuses it, while
    // wide.png is refused for its width.
    dir.write("data/many.tga", tgaImageRle(2049, 2048, 0xFFFFFFFF));
    dir.write("data/header.tga", headerOnlyTga);
    dir.write("data/largest.tga", tgaImageRle(2048, 2048, 0xFFFFFFFF));
    dir.write("data.bin", claimingSize(storedZip({{"img/claims.png", pngImage()}}), 3u << 30));
    LunaTesting::SetProgramDirectory(dir.path());
    ASSERT_TRUE(LunaFile::MountPack(0, dir.file("data").c_str(), dir.file("data.bin").c_str()));
    struct Case {
        const char* file;
        const char* log;
    };
    const Case cases[] = {
        {"huge.png", "huge.png could not be decoded: 65535 x 65535 is no size of a sheet"},
        {"wide.png", "wide.png could not be decoded: 4097 x 1 is no size of a sheet"},
        {"many.tga", "many.tga could not be decoded: 2049 x 2048 is no size of a sheet"},
        {"header.tga", "header.tga could not be decoded: pixel data cut short"},
        {"img/claims.png", "img/claims.png could not be read: it claims 3221225472 bytes"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(LunaTexture::CreateFromFile(c.file, 14, 0), nullptr) << c.file;
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(c.log), std::string::npos) << log;
    }
    EXPECT_EQ(widthOf("largest.tga"), 2048);
}

TEST_F(Assets, AnAssetThatIsThereButCannotBeReadSaysWhy) {
    TempDir dir;
    dir.write("data/SE/locked.wav", wavSound());
    chmod(dir.file("data/SE/locked.wav").c_str(), 0);
    ASSERT_EQ(mkfifo(dir.file("data/SE/pipe.wav").c_str(), 0644), 0);
    std::filesystem::create_directories(dir.file("data/SE/folder.wav"));
    LunaTesting::SetProgramDirectory(dir.path());
    ASSERT_TRUE(LunaFile::MountPack(0, dir.file("data").c_str(), nullptr));
    for (const char* sound : {"SE/pipe.wav", "SE/folder.wav"}) {
        // A load that opened the pipe would wait for a writer for ever.
        EXPECT_TRUE(endedNormally(runInChild([sound] { LunaSound::CreateFromFile(sound, 0, 1, 1, 1); }, 10)));
        // The child shows only how the load ended, so it is repeated here to see its handle and
        // its log line.
        testing::internal::CaptureStderr();
        EXPECT_EQ(LunaSound::CreateFromFile(sound, 0, 1, 1, 1), LUNA_NO_SOUND);
        EXPECT_NE(testing::internal::GetCapturedStderr().find(std::string(sound) +
                                                              " could not be read: it is not a plain file"),
                  std::string::npos);
    }
    // Root reads any file, so the locked one is tried as an ordinary user.
    const cOrdinaryUser user;
    // mkdtemp makes a directory open to its owner alone, so another user could not even reach SE
    // without this. The locked file is not in the list: the refusal must come from its own mode.
    for (const char* path : {"", "/data", "/data/SE"}) user.own(dir.path() + path);
    const std::string log = dir.file("log.txt");
    int status = 0;
    const bool ran = user.run(
        [&] {
            std::freopen(log.c_str(), "w", stderr);
            const bool none = LunaSound::CreateFromFile("SE/locked.wav", 0, 1, 1, 1) == LUNA_NO_SOUND;
            // _exit writes out no stdio buffers, so unflushed log text would be lost.
            std::fflush(stderr);
            _exit(none ? 0 : 1);
        },
        &status);
    if (!ran) GTEST_SKIP() << "no ordinary user to run as";
    EXPECT_TRUE(endedNormally(status));
    const std::string text = readFile(log);
    EXPECT_NE(text.find("SE/locked.wav could not be opened: Permission denied"), std::string::npos) << text;
    EXPECT_EQ(text.find("was not found"), std::string::npos) << text;
}

TEST(Profile, ReadsIntegersLikeTheWindowsIniReader) {
    TempDir dir;
    // CIRCLE also stands in [OTHER], ahead of the section asked for, so a reader that ignored
    // sections would give 9 instead of 12. Letter case and the spaces round the equals sign must
    // not matter.
    dir.write("KeyMap.ini", std::string("; a comment\r\n[OTHER]\r\nCIRCLE=9\r\n[Player1]\r\n"
                                        "circle = 12\r\nKEY_UP=300\r\nneg=-4\r\nword=abc\r\n"
                                        "tail=17xyz\r\nempty=\r\n"));
    const std::string path = dir.file("KeyMap.ini");
    struct Case {
        const char* section;
        const char* key;
        int32_t want;
    };
    // The default 77 is for a missing section, a missing key or an empty value. A value with no
    // leading number, such as abc, gives 0, and 17xyz gives the number it starts with.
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
    // What is no key map gives the defaults at once: a pipe, a device that never ends, a folder,
    // a file far larger than a key map.
    ASSERT_EQ(mkfifo(dir.file("pipe.ini").c_str(), 0644), 0);
    std::filesystem::create_directory(dir.file("folder.ini"));
    // Grows the file to 3 MiB but leaves its first bytes as they were, circle = 12 among them.
    // Getting the default 5 for it below therefore shows a refusal by size, and the reads that
    // want 12 have to come before this.
    std::filesystem::resize_file(dir.file("KeyMap.ini"), 3u << 20);
    for (const std::string& file :
         {dir.file("pipe.ini"), std::string("/dev/zero"), dir.file("folder.ini"), path}) {
        EXPECT_TRUE(endedNormally(
            runInChild([&] { LunaProfile::ReadInt("PLAYER1", "CIRCLE", 5, file.c_str()); }, 10)));
        testing::internal::CaptureStderr();
        EXPECT_EQ(LunaProfile::ReadInt("PLAYER1", "CIRCLE", 5, file.c_str()), 5) << file;
        EXPECT_NE(testing::internal::GetCapturedStderr().find(file + " could not be read: "),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace platform_test

namespace platform_test {
namespace {

// Does without the PlatformTest fixture, whose SetUp would boot before the driver name is set, and
// so boots and shuts down by itself.
TEST(Silent, WithoutAnAudioDeviceSoundsFoundStillGetHandles) {
    LunaTesting::UseHeadless();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ASSERT_TRUE(LunaTesting::Boot());
    TempDir dir;
    dir.write("c.wav", wavSound());
    LunaTesting::SetProgramDirectory(dir.path());
    LunaFile::MountPack(0, dir.file("data").c_str(), nullptr);
    const LunaSoundHandle found = LunaSound::CreateFromFile("c.wav", 0, 1, 1, 1);
    EXPECT_GE(found, 0);
    EXPECT_EQ(LunaSound::CreateFromFile("none.wav", 0, 1, 1, 1), LUNA_NO_SOUND);
    LunaSound::SetVolumePercent(found, 30, 0);
    LunaSound::PlayLooped(found, -1, 0, 0);
    LunaSound::StopAndRewind(found, 0);
    LunaSound::Release(found);
    // The failed load of none.wav counts as well: two creates, volume, looped play, stop and
    // release. The log is not cleared first, so it has to be empty after Boot.
    EXPECT_EQ(LunaTesting::SoundCalls().size(), 6u);
    LunaTesting::Shutdown();
    // The environment belongs to the whole process, so tests that run later get SDL's dummy driver
    // and not the name that fails.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace platform_test
