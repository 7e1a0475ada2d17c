// What the platform's tests share: a booted headless platform, a temp directory of their own, and
// writers for the small files (TGA images, WAV sounds, stored zip packs) they feed it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/luna.h"
#include "platform/luna_testing.h"

namespace platform_test {

using Bytes = std::vector<uint8_t>;

// A fresh directory under the system's temp folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const Bytes& bytes) const;
    void write(const std::string& name, const std::string& text) const;

private:
    std::string path_;
};

// An uncompressed 32-bit TGA of one colour (ARGB), rows stored top down.
Bytes tgaImage(int32_t width, int32_t height, uint32_t argb);
// The same picture, run-length coded and stored bottom up.
Bytes tgaImageRle(int32_t width, int32_t height, uint32_t argb);
// A 2 x 1 PNG (opaque red, transparent black).
Bytes pngImage();
// A PNG whose header claims any size, with next to no pixel data after it.
Bytes pngClaiming(uint32_t width, uint32_t height);
// A short 16-bit mono PCM WAV of silence.
Bytes wavSound();
// A zip archive of stored (uncompressed) files.
Bytes storedZip(const std::vector<std::pair<std::string, Bytes>>& files);

// Boots the platform headless for one test and shuts it down after; the one place tests reset
// the platform's global state.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs one frame: Clear, the given drawing between BeginScene and EndScene, PresentFrame.
    template <typename F>
    void frame(F draw) {
        Luna3D::Clear(Luna3D::CLEAR_TARGET | Luna3D::CLEAR_DEPTH, 0xFF000000, 1.0f, 0, nullptr);
        ASSERT_TRUE(Luna3D::BeginScene());
        draw();
        Luna3D::EndScene();
        Luna3D::PresentFrame();
    }
};

}  // namespace platform_test
