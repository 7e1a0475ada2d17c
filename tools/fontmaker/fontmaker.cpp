// Makes the game's bitmap font: every character that code page 932 can encode and the font has,
// rasterised with FreeType, packed into TGA pages (white glyphs in a one-pixel ink outline, so that
// text reads on bright pictures too), described in the AngelCode BMFont text format. Run at
// authoring time; the output is committed under data/.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int PAGE_SIZE = 1024;
constexpr int PADDING = 1;                    // transparent texels between glyphs, so filtering never bleeds
constexpr int OUTLINE = 1;                    // texels of ink around every glyph
constexpr uint8_t INK_RGB[3] = {46, 36, 66};  // the pictures' ink colour

struct Glyph {
    uint32_t code = 0;
    int width = 0, height = 0, xOffset = 0, yOffset = 0, advance = 0;
    std::vector<uint8_t> alpha;  // the glyph's own coverage
    std::vector<uint8_t> rgba;   // the glyph in its outline, as written to the page
    int page = 0, x = 0, y = 0;
};

// Every code point that some byte sequence of code page 932 decodes to.
std::set<uint32_t> codePage932Characters() {
    std::set<uint32_t> codes;
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::perror("iconv_open CP932");
        std::exit(1);
    }
    auto decode = [&](const std::vector<uint8_t>& bytes) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char in[2];
        std::memcpy(in, bytes.data(), bytes.size());
        char* inPtr = in;
        size_t inLeft = bytes.size();
        uint32_t out[4];
        char* outPtr = reinterpret_cast<char*>(out);
        size_t outLeft = sizeof out;
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) && inLeft == 0 &&
            sizeof out - outLeft == 4) {
            codes.insert(out[0]);
        }
    };
    for (int b = 0x20; b <= 0x7E; ++b) decode({static_cast<uint8_t>(b)});
    for (int b = 0xA1; b <= 0xDF; ++b) decode({static_cast<uint8_t>(b)});
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead > 0x9F && lead < 0xE0) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            decode({static_cast<uint8_t>(lead), static_cast<uint8_t>(trail)});
        }
    }
    iconv_close(cd);
    return codes;
}

FT_Face openJapaneseFace(FT_Library library, const char* path) {
    FT_Face probe;
    if (FT_New_Face(library, path, -1, &probe)) {
        std::fprintf(stderr, "cannot open %s\n", path);
        std::exit(1);
    }
    const long faces = probe->num_faces;
    FT_Done_Face(probe);
    for (long i = 0; i < faces; ++i) {
        FT_Face face;
        if (FT_New_Face(library, path, i, &face)) continue;
        if (face->family_name && std::strcmp(face->family_name, "Noto Sans CJK JP") == 0) return face;
        FT_Done_Face(face);
    }
    std::fprintf(stderr, "%s has no Noto Sans CJK JP face\n", path);
    std::exit(1);
}

// White letters over an ink outline: the outline is the glyph's coverage spread by OUTLINE texels
// (the largest coverage within that distance, diagonals a little weaker), the letter laid over it.
void outlineGlyph(Glyph& g) {
    const int w = g.width + 2 * OUTLINE, h = g.height + 2 * OUTLINE;
    auto cover = [&](int x, int y) -> int {
        x -= OUTLINE;
        y -= OUTLINE;
        if (x < 0 || y < 0 || x >= g.width || y >= g.height) return 0;
        return g.alpha[static_cast<size_t>(y) * g.width + x];
    };
    g.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int spread = 0;
            for (int dy = -OUTLINE; dy <= OUTLINE; ++dy) {
                for (int dx = -OUTLINE; dx <= OUTLINE; ++dx) {
                    const int c = cover(x + dx, y + dy);
                    spread = std::max(spread, dx != 0 && dy != 0 ? c * 3 / 4 : c);
                }
            }
            const int fill = cover(x, y);
            const int a = fill + spread * (255 - fill) / 255;
            uint8_t* p = &g.rgba[(static_cast<size_t>(y) * w + x) * 4];
            for (int k = 0; k < 3; ++k) {
                const int ink = INK_RGB[k] * spread * (255 - fill) / 255;
                p[k] = static_cast<uint8_t>(a > 0 ? (255 * fill + ink + a / 2) / a : INK_RGB[k]);
            }
            p[3] = static_cast<uint8_t>(a);
        }
    }
    g.width = w;
    g.height = h;
    g.xOffset -= OUTLINE;
    g.yOffset -= OUTLINE;
}

void writeTga(const std::string& path, const std::vector<uint8_t>& rgba) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        std::exit(1);
    }
    // Run-length coded true colour, 32 bits, 8 of them alpha, rows top down.
    const uint8_t header[18] = {0,
                                0,
                                10,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                PAGE_SIZE & 0xFF,
                                PAGE_SIZE >> 8,
                                PAGE_SIZE & 0xFF,
                                PAGE_SIZE >> 8,
                                32,
                                0x28};
    std::fwrite(header, 1, sizeof header, f);
    const size_t count = rgba.size() / 4;
    size_t i = 0;
    std::vector<uint8_t> out;
    auto value = [&](size_t at) {
        const uint8_t* p = &rgba[at * 4];
        return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
    };
    auto pixel = [&](size_t at) {
        const uint8_t* p = &rgba[at * 4];
        const uint8_t bgra[4] = {p[2], p[1], p[0], p[3]};
        out.insert(out.end(), bgra, bgra + 4);
    };
    while (i < count) {
        // Runs never cross a row, as some readers expect.
        const size_t rowEnd = (i / PAGE_SIZE + 1) * PAGE_SIZE;
        size_t run = 1;
        while (i + run < rowEnd && run < 128 && value(i + run) == value(i)) ++run;
        if (run > 1) {
            out.push_back(static_cast<uint8_t>(0x80 | (run - 1)));
            pixel(i);
            i += run;
            continue;
        }
        size_t raw = 1;
        while (i + raw < rowEnd && raw < 128 &&
               (i + raw + 1 >= rowEnd || value(i + raw) != value(i + raw + 1)))
            ++raw;
        out.push_back(static_cast<uint8_t>(raw - 1));
        for (size_t k = 0; k < raw; ++k) pixel(i + k);
        i += raw;
    }
    std::fwrite(out.data(), 1, out.size(), f);
    std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FONT.ttc OUTPUT_DIR [PIXEL_SIZE]\n", argv[0]);
        return 2;
    }
    const std::string outDir = argv[2];
    const int pixelSize = argc > 3 ? std::atoi(argv[3]) : 16;
    FT_Library library;
    if (FT_Init_FreeType(&library)) return 1;
    FT_Face face = openJapaneseFace(library, argv[1]);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    // Ideographs fill the em box from 0.88 em above the baseline to 0.12 em below it.
    const int base = (pixelSize * 88 + 50) / 100;
    const int lineHeight = pixelSize + pixelSize / 4;

    std::vector<Glyph> glyphs;
    for (uint32_t code : codePage932Characters()) {
        if (code != ' ' && FT_Get_Char_Index(face, code) == 0) continue;
        if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL)) continue;
        const FT_GlyphSlot slot = face->glyph;
        Glyph g;
        g.code = code;
        g.width = static_cast<int>(slot->bitmap.width);
        g.height = static_cast<int>(slot->bitmap.rows);
        g.xOffset = slot->bitmap_left;
        g.yOffset = base - slot->bitmap_top;
        g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        g.alpha.resize(static_cast<size_t>(g.width) * g.height);
        for (int y = 0; y < g.height; ++y) {
            std::memcpy(g.alpha.data() + static_cast<size_t>(y) * g.width,
                        slot->bitmap.buffer + static_cast<ptrdiff_t>(y) * slot->bitmap.pitch, g.width);
        }
        if (g.width > 0 && g.height > 0) outlineGlyph(g);
        glyphs.push_back(std::move(g));
    }
    // The game's English texts separate words with the ideographic space (an ASCII space ends a
    // field of the title file), so it gets the width of a word space, not of an ideograph.
    const auto byCode = [&glyphs](uint32_t code) -> Glyph* {
        for (Glyph& g : glyphs)
            if (g.code == code) return &g;
        return nullptr;
    };
    if (Glyph* wide = byCode(0x3000), *narrow = byCode(' '); wide && narrow) wide->advance = narrow->advance;

    // Shelf packing, tallest first, so that rows waste little height.
    std::vector<Glyph*> order;
    for (Glyph& g : glyphs) order.push_back(&g);
    std::stable_sort(order.begin(), order.end(),
                     [](const Glyph* a, const Glyph* b) { return a->height > b->height; });
    int page = 0, x = PADDING, y = PADDING, rowHeight = 0;
    for (Glyph* g : order) {
        if (x + g->width + PADDING > PAGE_SIZE) {
            x = PADDING;
            y += rowHeight + PADDING;
            rowHeight = 0;
        }
        if (y + g->height + PADDING > PAGE_SIZE) {
            ++page;
            x = PADDING;
            y = PADDING;
            rowHeight = 0;
        }
        g->page = page;
        g->x = x;
        g->y = y;
        x += g->width + PADDING;
        rowHeight = std::max(rowHeight, g->height);
    }
    const int pages = page + 1;

    for (int p = 0; p < pages; ++p) {
        // Empty texels carry the ink colour, so that filtering at a glyph's edge never lightens it.
        std::vector<uint8_t> rgba(static_cast<size_t>(PAGE_SIZE) * PAGE_SIZE * 4, 0);
        for (size_t t = 0; t < rgba.size(); t += 4) std::memcpy(&rgba[t], INK_RGB, 3);
        for (const Glyph& g : glyphs) {
            if (g.page != p || g.rgba.empty()) continue;
            for (int row = 0; row < g.height; ++row) {
                std::memcpy(rgba.data() + (static_cast<size_t>(g.y + row) * PAGE_SIZE + g.x) * 4,
                            g.rgba.data() + static_cast<size_t>(row) * g.width * 4,
                            static_cast<size_t>(g.width) * 4);
            }
        }
        writeTga(outDir + "/font_" + std::to_string(p) + ".tga", rgba);
    }

    const std::string lfd = outDir + "/font.lfd";
    FILE* f = std::fopen(lfd.c_str(), "wb");
    if (!f) {
        std::perror(lfd.c_str());
        return 1;
    }
    std::fprintf(f,
                 "info face=\"Noto Sans CJK JP\" size=%d bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 "
                 "smooth=1 aa=1 padding=0,0,0,0 spacing=%d,%d\r\n",
                 pixelSize, PADDING, PADDING);
    std::fprintf(f, "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=%d packed=0\r\n", lineHeight,
                 base, PAGE_SIZE, PAGE_SIZE, pages);
    for (int p = 0; p < pages; ++p) std::fprintf(f, "page id=%d file=\"font_%d.tga\"\r\n", p, p);
    std::fprintf(f, "chars count=%zu\r\n", glyphs.size());
    for (const Glyph& g : glyphs) {
        std::fprintf(
            f,
            "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=%d chnl=15\r\n",
            g.code, g.x, g.y, g.width, g.height, g.xOffset, g.yOffset, g.advance, g.page);
    }
    std::fclose(f);
    std::printf("%zu glyphs on %d pages of %d x %d\n", glyphs.size(), pages, PAGE_SIZE, PAGE_SIZE);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return 0;
}
