// Helpers of the platform's tests: temp directories and hand-made image, sound and pack files.
#include "tests/platform/platform_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace platform_test {

namespace {

// Writes the low byte first and drops what lies above 16 bits: 44100, which is 0xAC44, becomes 44
// AC.
void put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// Builds 18 bytes with no picture id and no colour map, so the pixels start at offset 18. Tests
// patch this layout by offset: width at 12, height at 14, bit depth at 16.
Bytes tgaHeader(int32_t width, int32_t height, uint8_t type, bool topDown) {
    Bytes b = {0, 0, type, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    put16(b, static_cast<uint32_t>(width));
    put16(b, static_cast<uint32_t>(height));
    b.push_back(32);
    // The low bits announce 8 bits of alpha; 0x20 marks the first stored row as the top one.
    b.push_back(static_cast<uint8_t>(8 | (topDown ? 0x20 : 0)));
    return b;
}

void putBgra(Bytes& b, uint32_t argb) {
    b.push_back(static_cast<uint8_t>(argb));
    b.push_back(static_cast<uint8_t>(argb >> 8));
    b.push_back(static_cast<uint8_t>(argb >> 16));
    b.push_back(static_cast<uint8_t>(argb >> 24));
}

uint32_t crc32(const Bytes& data) {
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t byte : data) {
        crc ^= byte;
        // The subtraction turns the lowest bit into a mask of all ones or all zeros, so the
        // polynomial is applied only when the bit shifted out was 1. PNG chunks and zip entries
        // share this checksum.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

}  // namespace

TempDir::TempDir() {
    // mkdtemp overwrites the six X in the string itself, so it needs a writable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "quillory-platform-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    path_ = made ? made : "";
}

TempDir::~TempDir() {
    std::error_code ignored;
    // An empty path_ means that the directory was never made. The error_code overload keeps a
    // failed removal from throwing out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(const std::string& name, const Bytes& bytes) const {
    const std::filesystem::path target = file(name);
    // An ofstream creates no folders, and a name such as data/img/a.tga needs two.
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void TempDir::write(const std::string& name, const std::string& text) const {
    write(name, Bytes(text.begin(), text.end()));
}

Bytes tgaImage(int32_t width, int32_t height, uint32_t argb) {
    Bytes b = tgaHeader(width, height, 2, true);
    for (int32_t i = 0; i < width * height; ++i) putBgra(b, argb);
    return b;
}

Bytes tgaImageRle(int32_t width, int32_t height, uint32_t argb) {
    Bytes b = tgaHeader(width, height, 10, false);
    int32_t left = width * height;
    while (left > 0) {
        // A run packet holds 1 to 128 pixels, with the count less one in the low 7 bits under a
        // set top bit. 600 pixels give 0xFF four times, then 0xD7 for the last 88.
        const int32_t run = std::min(left, 128);
        b.push_back(static_cast<uint8_t>(0x80 | (run - 1)));
        putBgra(b, argb);
        left -= run;
    }
    return b;
}

Bytes pngImage() {
    return {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
            0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4,
            0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00, 0x0f, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
            0xcf, 0xc0, 0x00, 0x44, 0x0c, 0x0c, 0x00, 0x0c, 0xfc, 0x01, 0xff, 0x5c, 0xfd, 0x14, 0x95,
            0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
}

Bytes pngClaiming(uint32_t width, uint32_t height) {
    // PNG numbers go highest byte first, the reverse of put32.
    auto putBig32 = [](Bytes& b, uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
    };
    auto chunk = [&](Bytes& out, const char* type, const Bytes& data) {
        putBig32(out, static_cast<uint32_t>(data.size()));
        // The checksum covers the type and the data but not the length. It has to be right, so
        // that the claimed size is what the decoder objects to.
        Bytes typed(type, type + 4);
        typed.insert(typed.end(), data.begin(), data.end());
        out.insert(out.end(), typed.begin(), typed.end());
        putBig32(out, crc32(typed));
    };
    Bytes png = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    Bytes header;
    putBig32(header, width);
    putBig32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", {0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});  // an empty zlib stream
    chunk(png, "IEND", {});
    return png;
}

Bytes wavSound() {
    const uint32_t samples = 441;
    Bytes b = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out the 8 bytes up to its own end: 36 + 882 is 918 in a file of 926
    // bytes.
    put32(b, 36 + samples * 2);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, 44100);
    put32(b, 44100 * 2);
    put16(b, 2);
    put16(b, 16);
    for (char c : std::string("data")) b.push_back(static_cast<uint8_t>(c));
    put32(b, samples * 2);
    b.resize(b.size() + samples * 2, 0);
    return b;
}

Bytes storedZip(const std::vector<std::pair<std::string, Bytes>>& files) {
    Bytes zip, central;
    for (const auto& [name, data] : files) {
        // Taken before the local header is added, since the central record must point at that
        // header's first byte. After a 2 x 1 img/a.tga, with 30 bytes of header, 9 of name and 26
        // of data, the next entry starts at 65.
        const uint32_t offset = static_cast<uint32_t>(zip.size());
        const uint32_t crc = crc32(data);
        const uint32_t size = static_cast<uint32_t>(data.size());
        put32(zip, 0x04034b50);
        put16(zip, 10);
        put16(zip, 0);
        put16(zip, 0);  // stored
        put16(zip, 0);
        put16(zip, 0x21);
        put32(zip, crc);
        put32(zip, size);
        put32(zip, size);
        put16(zip, static_cast<uint32_t>(name.size()));
        put16(zip, 0);
        zip.insert(zip.end(), name.begin(), name.end());
        zip.insert(zip.end(), data.begin(), data.end());
        put32(central, 0x02014b50);
        put16(central, 20);
        put16(central, 10);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0x21);
        put32(central, crc);
        put32(central, size);
        put32(central, size);
        put16(central, static_cast<uint32_t>(name.size()));
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put32(central, 0);
        put32(central, offset);
        central.insert(central.end(), name.begin(), name.end());
    }
    // The central records go after the last file, so this offset has to be read before they are
    // appended.
    const uint32_t centralOffset = static_cast<uint32_t>(zip.size());
    zip.insert(zip.end(), central.begin(), central.end());
    put32(zip, 0x06054b50);
    put16(zip, 0);
    put16(zip, 0);
    put16(zip, static_cast<uint32_t>(files.size()));
    put16(zip, static_cast<uint32_t>(files.size()));
    put32(zip, static_cast<uint32_t>(central.size()));
    put32(zip, centralOffset);
    // With no archive comment the end record is exactly 22 bytes, which claimingSize in the asset
    // tests counts on.
    put16(zip, 0);
    return zip;
}

void PlatformTest::SetUp() {
    LunaTesting::UseHeadless();
    // A failed ASSERT here makes gtest skip the test body, but TearDown still runs and calls
    // Shutdown.
    ASSERT_TRUE(LunaTesting::Boot());
}

void PlatformTest::TearDown() { LunaTesting::Shutdown(); }

}  // namespace platform_test
