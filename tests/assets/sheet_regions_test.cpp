// Every picture the game loads decodes, and every rectangle the game draws from lies inside its
// sheet and shows something. Cells that are turned or stretched on screen keep a clear edge, so
// linear filtering does not pull in the neighbouring cell.
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Checks the rectangles cut from the image sheets against the decoded pixels. Two included tables
// supply the rectangles and the expected sheet sizes; sheet() decodes a picture on first request
// and keeps it for later tests, while region() finds a rectangle by sheet and name. The pixel
// helpers index straight into the picture without bounds checks, so they rely on a successful
// decode and a rectangle inside the sheet.
struct Region {
    const char* sheet;
    const char* name;
    int x, y, w, h;
};

struct SheetSize {
    const char* sheet;
    int w, h;
};

const Region REGIONS[] = {
#include "sheet_regions.inc"
};

const SheetSize SIZES[] = {
#include "sheet_sizes.inc"
};

struct Picture {
    bool ok = false;
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // Rows are packed top to bottom at four bytes a pixel, alpha last. In a picture 560 wide,
    // pixel (3, 2) has its alpha at (2 * 560 + 3) * 4 + 3 = 4495.
    uint8_t alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * w + x) * 4 + 3]; }
};

Picture decode(const std::string& path) {
    Picture p;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened also ends up here, since a failed stream yields no bytes; ok
    // then stays false.
    if (bytes.empty()) return p;
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return p;
    // Asks libpng to convert whatever the file holds to 8-bit RGBA. This has to come before
    // PNG_IMAGE_SIZE, which works out the buffer size from the format.
    img.format = PNG_FORMAT_RGBA;
    p.rgba.resize(PNG_IMAGE_SIZE(img));
    // A row stride of 0 means rows without padding, the layout alpha() counts on.
    if (!png_image_finish_read(&img, nullptr, p.rgba.data(), 0, nullptr)) {
        png_image_free(&img);
        return p;
    }
    p.ok = true;
    p.w = static_cast<int>(img.width);
    p.h = static_cast<int>(img.height);
    return p;
}

// A failed decode is cached too. The reference stays valid while other sheets are added, because
// std::map never moves its elements, so a test can hold two sheets at once.
const Picture& sheet(const std::string& name) {
    static std::map<std::string, Picture> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        it = cache.emplace(name, decode(std::string(QUILLORY_SOURCE_DIR) + "/data/img/" + name)).first;
    }
    return it->second;
}

bool anyVisible(const Picture& p, const Region& r) {
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
            if (p.alpha(x, y) != 0) return true;
    return false;
}

// Walks the top and bottom rows, then the left and right columns, and fails on the first pixel
// that is not fully transparent.
bool edgeClear(const Picture& p, const Region& r) {
    for (int x = r.x; x < r.x + r.w; ++x)
        if (p.alpha(x, r.y) != 0 || p.alpha(x, r.y + r.h - 1) != 0) return false;
    for (int y = r.y; y < r.y + r.h; ++y)
        if (p.alpha(r.x, y) != 0 || p.alpha(r.x + r.w - 1, y) != 0) return false;
    return true;
}

// An unknown name gives a rectangle of width 0 instead of an error, which is why callers assert a
// positive width before using it.
const Region& region(const std::string& sheetName, const std::string& name) {
    for (const Region& r : REGIONS)
        if (sheetName == r.sheet && name == r.name) return r;
    static const Region none{"", "", 0, 0, 0, 0};
    return none;
}

}  // namespace

TEST(SheetRegions, EverySheetDecodesAtItsSize) {
    for (const SheetSize& s : SIZES) {
        const Picture& p = sheet(s.sheet);
        ASSERT_TRUE(p.ok) << s.sheet << " does not decode";
        EXPECT_EQ(p.w, s.w) << s.sheet;
        EXPECT_EQ(p.h, s.h) << s.sheet;
    }
}

TEST(SheetRegions, EveryRegionLiesInsideItsSheetAndShowsSomething) {
    std::set<std::string> sheets;
    for (const Region& r : REGIONS) {
        const Picture& p = sheet(r.sheet);
        ASSERT_TRUE(p.ok) << r.sheet;
        sheets.insert(r.sheet);
        // Fatal on failure, because anyVisible() below would otherwise read outside the pixel
        // buffer. Touching the border is allowed: x 520 with width 40 fits a sheet 560 wide.
        ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= p.w && r.y + r.h <= p.h)
            << r.sheet << " " << r.name << " (" << r.x << ", " << r.y << ", " << r.w << ", " << r.h
            << ") lies outside the " << p.w << " x " << p.h << " sheet";
        EXPECT_TRUE(anyVisible(p, r)) << r.sheet << " " << r.name << " is wholly transparent";
    }
    // the table covers every file the game loads
    EXPECT_EQ(sheets.size(), 22u);
}

TEST(SheetRegions, TurnedAndStretchedCellsKeepAClearEdge) {
    const std::pair<const char*, const char*> cells[] = {
        {"stageselect_onchip.png", "cursor"},
        {"stageselect_onchip.png", "mark_open"},
        {"stageselect_onchip.png", "mark_cleared"},
        {"stageselect_onchip.png", "mark_good"},
        {"title.png", "cursor"},
    };
    for (const auto& [sheetName, name] : cells) {
        const Region& r = region(sheetName, name);
        ASSERT_GT(r.w, 0) << name << " is missing from the region table";
        const Picture& p = sheet(sheetName);
        ASSERT_TRUE(p.ok) << sheetName;
        EXPECT_TRUE(edgeClear(p, r)) << sheetName << " " << name << " has visible pixels on its edge";
    }
}

TEST(SheetRegions, GroundTilesAreOpaque) {
    // Tiles lie over the world background; a hole in one would show the scenery through the floor.
    const char* tiles[] = {"floor", "wall",      "tile_floor", "ice",
                           "hole",  "belt_left", "warp_23",    "hammer_base"};
    for (const char* name : tiles) {
        const Region& r = region("mapchip.png", name);
        ASSERT_GT(r.w, 0) << name;
        const Picture& p = sheet("mapchip.png");
        ASSERT_TRUE(p.ok);
        int clear = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                if (p.alpha(x, y) != 255) ++clear;
        EXPECT_EQ(clear, 0) << name << " has " << clear << " see-through pixels";
    }
}

namespace {

// Undoes the sRGB curve, giving light from 0 to 1: 10 takes the straight part (about 0.003), 11
// and above the power curve.
double linear(uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Mean relative luminance of a rectangle, and whether every pixel of it is opaque.
double meanLuminance(const Picture& p, int x0, int y0, int w, int h, bool* opaque) {
    double sum = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const uint8_t* px = &p.rgba[(static_cast<size_t>(y) * p.w + x) * 4];
            // Only ever cleared, never set, so the caller must start it at true.
            if (px[3] != 255) *opaque = false;
            sum += 0.2126 * linear(px[0]) + 0.7152 * linear(px[1]) + 0.0722 * linear(px[2]);
        }
    return sum / (w * h);
}

}  // namespace

TEST(SheetRegions, EveryEmptyFieldCellIsFarDarkerThanTheFloorsOnIt) {
    // Sea is not drawn, so a cell without a tile shows the world background: it must read as water
    // or a drop, not as more ground. Every 40 x 40 cell of every world's background is opaque and at
    // least 2.5 times darker (as a contrast ratio) than each walkable tile that borders it.
    const Picture& tiles = sheet("mapchip.png");
    const Picture& bg = sheet("stagebg.png");
    ASSERT_TRUE(tiles.ok && bg.ok);
    struct Tile {
        const char* name;
        double luminance;
    };
    std::vector<Tile> floors;
    for (const char* name : {"floor", "tile_floor", "ice", "crumble"}) {
        const Region& r = region("mapchip.png", name);
        ASSERT_GT(r.w, 0) << name;
        // Needed for the call only; the result is not read for the floors.
        bool opaque = true;
        floors.push_back({name, meanLuminance(tiles, r.x, r.y, r.w, r.h, &opaque)});
    }
    for (int world = 1; world <= 10; ++world) {
        char name[16];
        std::snprintf(name, sizeof name, "world%02d", world);
        const Region& r = region("stagebg.png", name);
        // 14 columns and 12 rows of 40 pixels fill exactly 560 x 480, so the last cell, starting
        // at offset (520, 440), still ends inside the region.
        ASSERT_EQ(r.w, 560) << name;
        ASSERT_EQ(r.h, 480) << name;
        for (int row = 0; row < 12; ++row)
            for (int col = 0; col < 14; ++col) {
                bool opaque = true;
                const double sea = meanLuminance(bg, r.x + 40 * col, r.y + 40 * row, 40, 40, &opaque);
                EXPECT_TRUE(opaque) << name << " cell (" << col << ", " << row << ") lets the clear colour through";
                // Each cell is held against all four floors, so the darkest one decides: at
                // luminance 0.30, the cell may reach at most 0.35 / 2.5 - 0.05 = 0.09.
                for (const Tile& t : floors)
                    EXPECT_GE((t.luminance + 0.05) / (sea + 0.05), 2.5)
                        << name << " cell (" << col << ", " << row << ") is nearly as light as the " << t.name;
            }
    }
}
