// Media fixtures written byte for byte, so tests need no shipped art.
#include "tests/support/fixture_media.h"

#include <cstdint>

#include "tests/support/scratch_directory.h"

namespace {

void appendLe(std::string* out, uint32_t value, int32_t bytes) {
    for (int32_t i = 0; i < bytes; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

void writeTinyPng(const std::string& path) {
    // 2 × 2 RGBA: an opaque red row over a half-transparent green row.
    static const unsigned char PNG[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
        0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72,
        0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x12, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
        0xcf, 0xc0, 0xf0, 0x1f, 0x84, 0x41, 0xa8, 0x01, 0x84, 0x01, 0x42, 0xd2, 0x06, 0xfb, 0xce,
        0x08, 0x0a, 0x2e, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
    };
    writeFile(path, std::string(reinterpret_cast<const char*>(PNG), sizeof PNG));
}

void writeTinyWav(const std::string& path) {
    // 0.1 s of 16-bit mono silence at 22050 Hz.
    const uint32_t samples = 2205;
    const uint32_t dataBytes = samples * 2;
    std::string wav = "RIFF";
    appendLe(&wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    appendLe(&wav, 16, 4);
    appendLe(&wav, 1, 2);  // PCM
    appendLe(&wav, 1, 2);  // mono
    appendLe(&wav, 22050, 4);
    appendLe(&wav, 22050 * 2, 4);
    appendLe(&wav, 2, 2);
    appendLe(&wav, 16, 2);
    wav += "data";
    appendLe(&wav, dataBytes, 4);
    wav.append(dataBytes, '\0');
    writeFile(path, wav);
}
