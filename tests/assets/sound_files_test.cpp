// Every sound and piece of music the game plays is shipped under data/, in the form the game's
// sound layer takes: effects as 16-bit PCM WAV, music as Ogg Vorbis, and each one plays.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/luna.h"
#include "play/play_state.h"
#include "tests/support/stage_fixture.h"

namespace {

// Reads the shipped sounds twice over: as raw bytes, to check their format, and through LunaSound,
// to see that a handle comes back. Effects go through a small RIFF reader that fills a WavFormat,
// while music is only searched for its Ogg and Vorbis markers. The effects are the menu sounds
// listed here and the play sounds from PLAY_SOUND_FILES.
const char* const MENU_SOUNDS[] = {"SE/menufocus.wav", "SE/book.wav"};
const char* const MUSIC[] = {"BGM/BGM02.ogg",      "BGM/stageBGM01.ogg", "BGM/stageBGM02.ogg",
                             "BGM/stageBGM03.ogg", "BGM/stageBGM04.ogg", "BGM/NextWorld.ogg"};

// A file that cannot be opened gives an empty string, which then fails the format or size checks.
std::string shipped(const std::string& file) {
    std::ifstream in(std::string(QUILLORY_SOURCE_DIR) + "/data/" + file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads the lowest byte first: the bytes 44 AC (hex) give 0xAC44, which is 44100. The cast keeps
// bytes above 127 from being sign-extended. The caller makes sure that the bytes exist.
uint32_t le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | uint8_t(b[at + i]);
    return v;
}

struct WavFormat {
    uint32_t format = 0, channels = 0, rate = 0, bits = 0, dataBytes = 0;
};

// The fmt and data chunks of a RIFF WAVE file; zeros where they are missing.
WavFormat readWavFormat(const std::string& b) {
    WavFormat f;
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return f;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const uint32_t size = le(b, at + 4, 4);
        // The fields read here end 24 bytes after the chunk's start: 8 of header and 16 of format.
        if (id == "fmt " && at + 24 <= b.size()) {
            f.format = le(b, at + 8, 2);
            f.channels = le(b, at + 10, 2);
            f.rate = le(b, at + 12, 4);
            f.bits = le(b, at + 22, 2);
        } else if (id == "data") {
            f.dataBytes = size;
        }
        // RIFF pads chunks to an even length without counting the pad byte in the size: a 5-byte
        // chunk moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return f;
}

TEST(SoundFiles, EffectsAreShortSixteenBitWavesThatPlay) {
    bootPlayOnce();
    std::vector<std::string> files(std::begin(MENU_SOUNDS), std::end(MENU_SOUNDS));
    files.insert(files.end(), std::begin(PLAY_SOUND_FILES), std::end(PLAY_SOUND_FILES));
    ASSERT_EQ(files.size(), 16u);
    for (const std::string& file : files) {
        const WavFormat f = readWavFormat(shipped(file));
        EXPECT_EQ(f.format, 1u) << file << " is PCM";
        EXPECT_EQ(f.bits, 16u) << file;
        EXPECT_TRUE(f.rate == 44100 || f.rate == 22050) << file << " at " << f.rate;
        EXPECT_TRUE(f.channels == 1 || f.channels == 2) << file;
        // Two bytes per sample: 44100 data bytes at 22050 Hz in mono last one second. A missing
        // format gives 0, which fails the lower limit.
        const double seconds = f.rate ? double(f.dataBytes) / (f.rate * f.channels * 2) : 0;
        EXPECT_GT(seconds, 0.02) << file;
        EXPECT_LT(seconds, 3.0) << file << " is an effect, not a piece";
        const LunaSoundHandle h = LunaSound::CreateFromFile(file.c_str(), 0, 1, 1, 1);
        EXPECT_NE(h, LUNA_NO_SOUND) << file << " plays";
        LunaSound::Release(h);
    }
}

TEST(SoundFiles, MusicIsOggVorbisThatPlays) {
    bootPlayOnce();
    for (const char* file : MUSIC) {
        const std::string bytes = shipped(file);
        ASSERT_GT(bytes.size(), 64u) << file;
        EXPECT_EQ(bytes.compare(0, 4, "OggS"), 0) << file;
        // The Vorbis identification header starts with byte 1 and this word; OggS alone would also
        // match other codecs in an Ogg container.
        EXPECT_NE(bytes.find("\x01vorbis"), std::string::npos) << file;
        const LunaSoundHandle h = LunaSound::CreateFromFile(file, 0, 1, 0, 1);
        EXPECT_NE(h, LUNA_NO_SOUND) << file << " plays";
        LunaSound::Release(h);
    }
}

}  // namespace
