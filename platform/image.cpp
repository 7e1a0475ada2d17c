// Image decoding to RGBA: PNG through libpng's simplified API, and TGA (true colour, 24 or 32
// bits, plain or run-length coded) by hand for the font's glyph pages. Bad bytes give an error.
#include <png.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/internal.h"

namespace platform {

namespace {

// Larger than any sheet the game draws (the widest is 2048, the largest 1680 x 1920), so that a
// header claiming more is refused before the pixels are reserved.
constexpr uint32_t MAX_SIDE = 4096;
constexpr uint64_t MAX_PIXELS = 2048 * 2048;

bool sizeFits(uint32_t width, uint32_t height, std::string& error) {
    if (width > 0 && height > 0 && width <= MAX_SIDE && height <= MAX_SIDE &&
        uint64_t{width} * height <= MAX_PIXELS) {
        return true;
    }
    error = std::to_string(width) + " x " + std::to_string(height) +
            " is no size of a sheet (at most 4096 on a side and 2048 x 2048 in all)";
    return false;
}

}  // namespace

bool decodePng(const std::vector<uint8_t>& bytes, Image& out, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = image.message;
        return false;
    }
    if (!sizeFits(image.width, image.height, error)) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int32_t>(image.width);
    out.height = static_cast<int32_t>(image.height);
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        out = Image{};
        return false;
    }
    out.argb.resize(rgba.size() / 4);
    const uint8_t* p = rgba.data();
    for (uint32_t& pixel : out.argb) {
        pixel = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                static_cast<uint32_t>(p[1]) << 8 | p[2];
        p += 4;
    }
    return true;
}

bool decodeTga(const std::vector<uint8_t>& bytes, Image& out, std::string& error) {
    if (bytes.size() < 18) {
        error = "too short for a TGA header";
        return false;
    }
    const uint8_t* h = bytes.data();
    const uint8_t idLength = h[0], colourMapType = h[1], type = h[2];
    const int32_t width = h[12] | (h[13] << 8), height = h[14] | (h[15] << 8);
    const int32_t bits = h[16];
    const uint8_t descriptor = h[17];
    if (colourMapType != 0 || (type != 2 && type != 10)) {
        error = "only true-colour TGA images are read";
        return false;
    }
    if (bits != 24 && bits != 32) {
        error = "only 24 and 32 bit TGA images are read";
        return false;
    }
    if (!sizeFits(static_cast<uint32_t>(width), static_cast<uint32_t>(height), error)) return false;
    const size_t pixelBytes = static_cast<size_t>(bits / 8);
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    size_t at = 18 + idLength;
    // The least data that can hold the pixels: all of them plain, or runs of 128 one pixel each.
    const size_t least = type == 2 ? count * pixelBytes : (count + 127) / 128 * (1 + pixelBytes);
    if (bytes.size() < at + least) {
        error = "pixel data cut short";
        return false;
    }
    out.width = width;
    out.height = height;
    out.argb.resize(count);
    uint32_t* dst = out.argb.data();
    const uint8_t* src = bytes.data();
    // Pixels in file order, stored as B, G, R (, A) bytes.
    auto convert = [&](size_t index, const uint8_t* p, size_t n) {
        uint32_t* d = dst + index;
        for (size_t i = 0; i < n; ++i, p += pixelBytes) {
            const uint32_t a = pixelBytes == 4 ? p[3] : 255u;
            d[i] = a << 24 | static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
        }
    };
    if (type == 2) {
        convert(0, src + at, count);
    } else {
        size_t done = 0;
        while (done < count) {
            const uint8_t packet = at < bytes.size() ? bytes[at++] : 0;
            const size_t run = (packet & 0x7F) + 1u;
            const size_t need = (packet & 0x80) ? pixelBytes : run * pixelBytes;
            if (at > bytes.size() || at + need > bytes.size() || run > count - done) {
                error = "run-length data cut short or past the image";
                out = Image{};
                return false;
            }
            if (packet & 0x80) {
                convert(done, src + at, 1);
                std::fill(dst + done + 1, dst + done + run, dst[done]);
            } else {
                convert(done, src + at, run);
            }
            at += need;
            done += run;
        }
    }
    // Rows are stored bottom up unless the descriptor says the origin is at the top.
    const size_t w = static_cast<size_t>(width);
    if (!(descriptor & 0x20)) {
        for (int32_t y = 0; y < height / 2; ++y) {
            std::swap_ranges(dst + y * w, dst + (y + 1) * w, dst + (height - 1 - y) * w);
        }
    }
    if (descriptor & 0x10) {
        for (int32_t y = 0; y < height; ++y) std::reverse(dst + y * w, dst + (y + 1) * w);
    }
    return true;
}

}  // namespace platform
