// Bitmap text: a font in the AngelCode BMFont text format with TGA glyph pages. Text comes as
// code page 932 bytes, is decoded with iconv and laid out glyph by glyph; CR LF breaks a line.
#include <iconv.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/internal.h"

// Loads a bitmap font and turns strings into textured quads in separate steps. CreateFromFile
// parses the font text and loads its glyph pages; QueueText then decodes a string, walks a pen
// over the glyph table and appends quads to the font's own queue; Draw copies that queue into the
// frame. Queued text stays until ClearQueue, so a second Draw without it emits the same quads
// again. Live fonts are registered in one shared FontState, which lets Release recognise its
// handles and shutdownFonts delete what is left.
struct LunaFontSpriteObject {
    struct Glyph {
        int16_t x = 0, y = 0, w = 0, h = 0;
        int16_t xOffset = 0, yOffset = 0, advance = 0;
        // Index into pages; -1 marks a glyph that moves the pen but draws nothing.
        int16_t page = -1;
    };
    std::string file;
    int32_t lineHeight = 16;
    std::vector<LunaTextureHandle> pages;
    std::vector<int32_t> glyphIndex;  // by code point below 0x10000, -1 none
    std::vector<Glyph> glyphs;
    std::unordered_map<uint64_t, int16_t> kerning;  // (first << 32 | second) -> amount
    // Index into glyphs used for characters the font lacks; -1 means such characters are dropped
    // without moving the pen.
    int32_t fallback = -1;
    std::vector<platform::FrameQuad> queue;
    std::vector<LunaTesting::DrawnText> texts;
};

namespace platform {

namespace {

constexpr uint32_t GLYPH_CODES = 0x10000;

struct FontState {
    std::unordered_set<LunaFontSpriteObject*> fonts;
    // iconv_open reports failure as -1, so the same value doubles as "not opened yet".
    iconv_t cp932 = reinterpret_cast<iconv_t>(-1);
};

FontState& fs() {
    static FontState s;
    return s;
}

// The key=value pairs of one line of the font file; quotes around a value are dropped.
struct Fields {
    std::string_view tag;
    std::vector<std::pair<std::string_view, std::string_view>> pairs;

    // The tag ends at the first space and the rest is read pair by pair. The stored views point
    // into the caller's text, which must outlive them. A word without = becomes part of the key
    // that follows it.
    void parse(std::string_view line) {
        pairs.clear();
        size_t at = line.find(' ');
        tag = line.substr(0, at);
        while (at != std::string_view::npos && at < line.size()) {
            while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
            const size_t eq = line.find('=', at);
            if (eq == std::string_view::npos) break;
            const std::string_view key = line.substr(at, eq - at);
            size_t end;
            std::string_view value;
            // A quoted value may contain spaces, so it ends at the next quote rather than at a
            // blank. Without a closing quote it takes the rest of the line, and the npos left in
            // end stops the loop.
            if (eq + 1 < line.size() && line[eq + 1] == '"') {
                end = line.find('"', eq + 2);
                value = line.substr(eq + 2,
                                    end == std::string_view::npos ? std::string_view::npos : end - eq - 2);
                if (end != std::string_view::npos) ++end;
            } else {
                end = line.find_first_of(" \t", eq + 1);
                value = line.substr(eq + 1,
                                    end == std::string_view::npos ? std::string_view::npos : end - eq - 1);
            }
            pairs.emplace_back(key, value);
            at = end;
        }
    }
    bool text(std::string_view key, std::string& value) const {
        for (const auto& [k, v] : pairs) {
            if (k == key) {
                value.assign(v);
                return true;
            }
        }
        return false;
    }
    // Reads the leading digits of the first non-empty value for the key, so "12,3" gives 12. A
    // value that does not start with a number, or does not fit 32 bits, gives def.
    int32_t number(std::string_view key, int32_t def) const {
        for (const auto& [k, v] : pairs) {
            if (k != key || v.empty()) continue;
            int32_t n = 0;
            const char* first = v.data();
            // from_chars accepts a minus sign but not a plus.
            if (*first == '+') ++first;
            auto [ptr, ec] = std::from_chars(first, v.data() + v.size(), n);
            return ec == std::errc() ? n : def;
        }
        return def;
    }
};

// Saturates instead of wrapping: 40000 becomes 32767, not a negative number.
int16_t clamp16(int32_t v) { return static_cast<int16_t>(std::max(-32768, std::min(32767, v))); }

// Keeps the final slash so that a page name can be appended directly: "data/a.fnt" gives "data/".
// A bare file name gives an empty string.
std::string directoryOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Deleting a font does not release its page textures, so this has to run first wherever a font is
// given up while the textures live on.
void releasePages(LunaFontSpriteObject& font) {
    for (LunaTextureHandle page : font.pages) LunaTexture::Release(page);
    font.pages.clear();
}

// Collects page names and glyphs line by line, then loads the pages and checks each glyph's page
// number against them. Lines may come in any order because nothing is resolved until the whole
// text is read. On failure the font is half filled and the caller must discard it.
bool parseFont(LunaFontSpriteObject& font, const std::string& text, const char* pageExtension) {
    std::vector<std::string> pageFiles;
    font.glyphIndex.assign(GLYPH_CODES, -1);
    bool sawCommon = false;
    Fields f;
    size_t lineStart = 0;
    while (lineStart < text.size()) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = text.size();
        std::string_view line(text.data() + lineStart, lineEnd - lineStart);
        // Steps past the newline; after a last line without one this lands beyond the end and
        // finishes the loop.
        lineStart = lineEnd + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        f.parse(line);
        if (f.tag == "common") {
            font.lineHeight = f.number("lineHeight", 16);
            sawCommon = true;
        } else if (f.tag == "page") {
            const int32_t id = f.number("id", -1);
            std::string file;
            // The bound of 255 keeps the page list small enough for the 16-bit page numbers in
            // glyphs.
            if (id < 0 || id > 255 || !f.text("file", file) || file.empty()) continue;
            if (file.find('.') == std::string::npos && pageExtension) file += pageExtension;
            // Pages may be listed out of order. An id that is skipped leaves an empty name, which
            // makes the load below fail.
            if (static_cast<size_t>(id) >= pageFiles.size()) pageFiles.resize(id + 1);
            pageFiles[id] = file;
        } else if (f.tag == "char") {
            const int32_t id = f.number("id", -1);
            if (id < 0 || static_cast<uint32_t>(id) >= GLYPH_CODES) continue;
            LunaFontSpriteObject::Glyph g;
            g.x = clamp16(f.number("x", 0));
            g.y = clamp16(f.number("y", 0));
            g.w = clamp16(f.number("width", 0));
            g.h = clamp16(f.number("height", 0));
            g.xOffset = clamp16(f.number("xoffset", 0));
            g.yOffset = clamp16(f.number("yoffset", 0));
            g.advance = clamp16(f.number("xadvance", 0));
            g.page = clamp16(f.number("page", 0));
            // The index is taken before the push, so it is the new glyph's position. If an id
            // occurs twice, the later glyph wins and the earlier one stays in the list
            // unreferenced.
            font.glyphIndex[id] = static_cast<int32_t>(font.glyphs.size());
            font.glyphs.push_back(g);
        } else if (f.tag == "kerning") {
            const int64_t first = f.number("first", -1), second = f.number("second", -1);
            if (first < 0 || second < 0) continue;
            // Both code points share one key: first 65 and second 86 give 65 * 2^32 + 86. The cast
            // to 64 bits must precede the shift.
            font.kerning[static_cast<uint64_t>(first) << 32 | static_cast<uint64_t>(second)] =
                clamp16(f.number("amount", 0));
        }
    }
    if (!sawCommon || font.glyphs.empty() || pageFiles.empty()) {
        logLine("%s is not a bitmap font", font.file.c_str());
        return false;
    }
    const std::string dir = directoryOf(font.file);
    for (const std::string& pageFile : pageFiles) {
        LunaTextureHandle page = nullptr;
        if (!pageFile.empty()) page = LunaTexture::CreateFromFile((dir + pageFile).c_str(), 14, 0);
        if (!page) {
            logLine("%s: glyph page %s could not be loaded", font.file.c_str(), pageFile.c_str());
            // Pages loaded before the failing one are released here, since the caller only deletes
            // the font object.
            releasePages(font);
            return false;
        }
        font.pages.push_back(page);
    }
    for (LunaFontSpriteObject::Glyph& g : font.glyphs) {
        // QueueText indexes pages with this number and tests only for negative values, so numbers
        // beyond the loaded pages become -1 here.
        if (g.page < 0 || g.page >= static_cast<int16_t>(font.pages.size())) g.page = -1;
    }
    // The question mark replaces missing characters if the font has one.
    if (font.glyphIndex['?'] >= 0) font.fallback = font.glyphIndex['?'];
    return true;
}

// Code points of code page 932 text; a byte iconv cannot take is skipped.
void decodeCp932(const char* text, std::vector<uint32_t>& out) {
    out.clear();
    FontState& s = fs();
    if (s.cp932 == reinterpret_cast<iconv_t>(-1)) {
        // The converter is opened on first use and kept until shutdownFonts. Naming the byte order
        // keeps a byte order mark out of the output, and the words can be read directly on a
        // little-endian machine.
        s.cp932 = iconv_open("UTF-32LE", "CP932");
        if (s.cp932 == reinterpret_cast<iconv_t>(-1)) {
            logLine("iconv has no CP932; text is read as ASCII");
            for (const char* p = text; *p; ++p) out.push_back(static_cast<unsigned char>(*p));
            return;
        }
    }
    // The converter is shared by successive calls, so it is put back to its initial state before
    // each string.
    iconv(s.cp932, nullptr, nullptr, nullptr, nullptr);
    size_t left = std::strlen(text);
    char* in = const_cast<char*>(text);
    uint32_t buffer[256];
    while (left > 0) {
        char* outPtr = reinterpret_cast<char*>(buffer);
        size_t outLeft = sizeof buffer;
        // iconv advances in and left itself and reports through outLeft how much it wrote. A full
        // buffer of 256 code points gives E2BIG, and the loop simply continues with an emptied
        // buffer.
        const size_t r = iconv(s.cp932, &in, &left, &outPtr, &outLeft);
        // Characters converted before an error are still in the buffer, so they are taken before
        // the error is handled.
        const size_t got = (sizeof buffer - outLeft) / 4;
        for (size_t i = 0; i < got; ++i) out.push_back(buffer[i]);
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            // An invalid or cut-off sequence: drop one byte and go on.
            ++in;
            --left;
            iconv(s.cp932, nullptr, nullptr, nullptr, nullptr);
        }
    }
}

}  // namespace

void shutdownFonts() {
    FontState& s = fs();
    for (LunaFontSpriteObject* font : s.fonts) delete font;  // pages go with the textures
    s.fonts.clear();
    // Closing and then restoring the marker lets a later decode open the converter again.
    if (s.cp932 != reinterpret_cast<iconv_t>(-1)) iconv_close(s.cp932);
    s.cp932 = reinterpret_cast<iconv_t>(-1);
}

}  // namespace platform

using namespace platform;

namespace LunaFontSprite2D {

// The unnamed parameters are ignored. pageExtension may be null; it is appended only to page names
// that contain no dot.
LunaFontSpriteHandle CreateFromFile(const char* file, const char* pageExtension, int32_t, int32_t, bool,
                                    int32_t) {
    if (!file) return nullptr;
    std::vector<uint8_t> bytes;
    if (!readAsset(file, bytes)) return nullptr;
    auto font = std::make_unique<LunaFontSpriteObject>();
    font->file = file;
    if (!parseFont(*font, std::string(bytes.begin(), bytes.end()), pageExtension)) return nullptr;
    // The font is registered while the unique_ptr still owns it, so an exception from insert
    // cannot leak it.
    fs().fonts.insert(font.get());
    return font.release();
}

void ClearQueue(LunaFontSpriteHandle font) {
    if (!font) return;
    font->queue.clear();
    font->texts.clear();
}

// Lays the text out at once; later changes to the queue come only from more text or ClearQueue.
// The string is recorded in texts even if no glyph of it can be drawn.
void QueueText(LunaFontSpriteHandle font, const char* text, int32_t x, int32_t y, float depth,
               uint32_t colour) {
    if (!font || !text) return;
    font->texts.push_back({font, text, x, y, depth, colour});
    // Reused between calls to avoid an allocation per string; decodeCp932 empties it first.
    thread_local std::vector<uint32_t> codes;
    decodeCp932(text, codes);
    int32_t penX = x, penY = y;
    uint32_t previous = 0;
    for (size_t i = 0; i < codes.size(); ++i) {
        const uint32_t code = codes[i];
        if (code == '\r' && i + 1 < codes.size() && codes[i + 1] == '\n') continue;
        if (code == '\n') {
            penX = x;
            penY += font->lineHeight;
            // Zero means no preceding glyph, so kerning is not applied across a line break.
            // Decoded text holds no zero, because strlen stops at it.
            previous = 0;
            continue;
        }
        if (code == '\r') continue;
        // The range test must come first: the table has 65536 entries and a code point can be
        // larger.
        int32_t index = code < GLYPH_CODES ? font->glyphIndex[code] : -1;
        if (index < 0) index = font->fallback;
        if (index < 0) continue;
        const LunaFontSpriteObject::Glyph& g = font->glyphs[index];
        if (previous && !font->kerning.empty()) {
            // The lookup uses the characters of the text, even where the fallback glyph is drawn
            // for one of them.
            auto k = font->kerning.find(static_cast<uint64_t>(previous) << 32 | code);
            if (k != font->kerning.end()) penX += k->second;
        }
        if (g.w > 0 && g.h > 0 && g.page >= 0) {
            FrameQuad q;
            // Offsets shift the picture but not the pen: with the pen at 10, an offset of 1 and an
            // advance of 8, the glyph is drawn at 11 and the next one starts from 18.
            const LunaRect dst{static_cast<float>(penX + g.xOffset), static_cast<float>(penY + g.yOffset),
                               static_cast<float>(g.w), static_cast<float>(g.h)};
            const LunaRect src{static_cast<float>(g.x), static_cast<float>(g.y), static_cast<float>(g.w),
                               static_cast<float>(g.h)};
            LunaTextureHandle page = font->pages[g.page];
            placeQuad(q, dst, false, 0, 0, 0);
            mapSource(q, src, LunaTexture::Width(page), LunaTexture::Height(page));
            q.colour = colour;
            q.depth = depth;
            q.texture = sdlTexture(page);
            q.textureFile = textureName(page);
            q.src = src;
            q.dst = dst;
            q.glyph = true;
            font->queue.push_back(q);
        }
        // Also reached by glyphs without a picture, which is how a space takes up room.
        penX += g.advance;
        previous = code;
    }
}

// Glyph quads are drawn straight from memory, so there is nothing to upload.
void UploadQueue(LunaFontSpriteHandle) {}

void Draw(LunaFontSpriteHandle font) {
    if (!font) return;
    for (const LunaTesting::DrawnText& text : font->texts) frameAddText(text);
    for (const FrameQuad& queued : font->queue) {
        FrameQuad q = queued;
        // The sequence number is given to a copy at drawing time, so it follows the order of Draw
        // calls and not of QueueText calls.
        q.sequence = frameNextSequence();
        frameAddQuad(q);
    }
}

void Release(LunaFontSpriteHandle font) {
    // erase finds nothing for a handle that is unknown or already released, and the function
    // returns before touching the object.
    if (!font || !fs().fonts.erase(font)) return;
    releasePages(*font);
    delete font;
}

}  // namespace LunaFontSprite2D
