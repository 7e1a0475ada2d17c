// Image decoding to RGBA: PNG through libpng's simplified API, and TGA (true colour, 24 or 32
// bits, plain or run-length coded) by hand for the font's glyph pages. Bad bytes give an error.
#include <png.h>

#include <cstring>

#include "platform/internal.h"

namespace platform {

namespace {

constexpr int32_t MAX_SIDE = 16384;

}  // namespace

bool decodePng(const std::vector<uint8_t>& bytes, Image& out, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = image.message;
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > MAX_SIDE || image.height > MAX_SIDE) {
        png_image_free(&image);
        error = "unsupported size";
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int32_t>(image.width);
    out.height = static_cast<int32_t>(image.height);
    out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        out = Image{};
        return false;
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
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) {
        error = "unsupported size";
        return false;
    }
    const size_t pixelBytes = static_cast<size_t>(bits / 8);
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    size_t at = 18 + idLength;
    std::vector<uint8_t> rgba(count * 4);
    auto putPixel = [&](size_t index, const uint8_t* p) {
        uint8_t* d = rgba.data() + index * 4;
        d[0] = p[2];
        d[1] = p[1];
        d[2] = p[0];
        d[3] = pixelBytes == 4 ? p[3] : 255;
    };
    if (type == 2) {
        if (bytes.size() < at + count * pixelBytes) {
            error = "pixel data cut short";
            return false;
        }
        for (size_t i = 0; i < count; ++i) putPixel(i, bytes.data() + at + i * pixelBytes);
    } else {
        size_t done = 0;
        while (done < count) {
            if (at >= bytes.size()) {
                error = "run-length data cut short";
                return false;
            }
            const uint8_t packet = bytes[at++];
            const size_t run = (packet & 0x7F) + 1u;
            if (run > count - done) {
                error = "a run goes past the image";
                return false;
            }
            if (packet & 0x80) {
                if (at + pixelBytes > bytes.size()) {
                    error = "run-length data cut short";
                    return false;
                }
                for (size_t i = 0; i < run; ++i) putPixel(done + i, bytes.data() + at);
                at += pixelBytes;
            } else {
                if (at + run * pixelBytes > bytes.size()) {
                    error = "run-length data cut short";
                    return false;
                }
                for (size_t i = 0; i < run; ++i) putPixel(done + i, bytes.data() + at + i * pixelBytes);
                at += run * pixelBytes;
            }
            done += run;
        }
    }
    // Rows are stored bottom up unless the descriptor says the origin is at the top.
    const bool topDown = descriptor & 0x20;
    const bool rightToLeft = descriptor & 0x10;
    out.width = width;
    out.height = height;
    out.rgba.resize(count * 4);
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int32_t y = 0; y < height; ++y) {
        const int32_t from = topDown ? y : height - 1 - y;
        const uint8_t* src = rgba.data() + static_cast<size_t>(from) * rowBytes;
        uint8_t* dst = out.rgba.data() + static_cast<size_t>(y) * rowBytes;
        if (!rightToLeft) {
            std::memcpy(dst, src, rowBytes);
        } else {
            for (int32_t x = 0; x < width; ++x) std::memcpy(dst + x * 4, src + (width - 1 - x) * 4, 4);
        }
    }
    return true;
}

}  // namespace platform
