// Bitmap text: code page 932 decoding, glyph placement with offsets and advances, CR LF line
// breaks, and the texts a frame reports.
#include "tests/platform/platform_fixture.h"

namespace platform_test {
namespace {

using Text = PlatformTest;

// Glyphs: 'A' at cell 0, 'B' at 1, U+3042 (0x82 0xA0) at 2, '\' U+005C at 3, U+FF5E (0x81 0x60) at 4.
const char* FONT =
    "info face=\"Test\" size=8\r\n"
    "common lineHeight=10 base=8 scaleW=64 scaleH=8 pages=1\r\n"
    "page id=0 file=\"page_0.tga\"\r\n"
    "chars count=5\r\n"
    "char id=65 x=0 y=0 width=6 height=7 xoffset=1 yoffset=2 xadvance=7 page=0 chnl=15\r\n"
    "char id=66 x=8 y=0 width=6 height=7 xoffset=0 yoffset=2 xadvance=6 page=0 chnl=15\r\n"
    "char id=12354 x=16 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=9 page=0 chnl=15\r\n"
    "char id=92 x=24 y=0 width=5 height=8 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15\r\n"
    "char id=65374 x=32 y=0 width=8 height=3 xoffset=0 yoffset=3 xadvance=8 page=0 chnl=15\r\n"
    "kerning first=65 second=66 amount=-2\r\n";

TEST_F(Text, DecodesCodePage932AndBreaksLinesAtCrLf) {
    TempDir dir;
    dir.write("font.lfd", std::string(FONT));
    dir.write("page_0.tga", tgaImageRle(64, 8, 0xFFFFFFFF));
    LunaTesting::SetProgramDirectory(dir.path());
    ASSERT_TRUE(LunaFile::MountPack(0, dir.file("data").c_str(), nullptr));
    LunaFontSpriteHandle font = LunaFontSprite2D::CreateFromFile("font.lfd", ".tga", 1, 1024, false, 14);
    ASSERT_NE(font, nullptr);
    Luna3D::EnableDepthTest(true);
    const char* text = "AB\x82\xA0\r\n\\\x81\x60";
    frame([&] {
        LunaFontSprite2D::ClearQueue(font);
        LunaFontSprite2D::QueueText(font, text, 100, 50, 7.0f, 0xFF102030);
        LunaFontSprite2D::UploadQueue(font);
        LunaFontSprite2D::Draw(font);
    });
    struct Want {
        float srcX, x, y;
    };
    // A at 100 + 1; B after A's advance and the kerning; U+3042; then the second line 10 lower.
    const std::vector<Want> want = {{0, 101, 52}, {8, 105, 52}, {16, 111, 50}, {24, 100, 60}, {32, 105, 63}};
    const auto& quads = LunaTesting::LastFrameQuads();
    ASSERT_EQ(quads.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(quads[i].sprite, nullptr);
        EXPECT_EQ(quads[i].src.x, want[i].srcX) << i;
        EXPECT_EQ(quads[i].dst.x, want[i].x) << i;
        EXPECT_EQ(quads[i].dst.y, want[i].y) << i;
        EXPECT_EQ(quads[i].depth, 7.0f);
        EXPECT_EQ(quads[i].colour, 0xFF102030u);
        EXPECT_EQ(quads[i].textureFile, "page_0.tga");
    }
    const auto& texts = LunaTesting::LastFrameTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, text);
    EXPECT_EQ(texts[0].x, 100);
    EXPECT_EQ(texts[0].y, 50);
    EXPECT_EQ(texts[0].font, font);

    // A byte that is no code page 932 text is skipped; the rest still shows.
    frame([&] {
        LunaFontSprite2D::ClearQueue(font);
        LunaFontSprite2D::QueueText(font,
                                    "\x80"
                                    "A\x82",
                                    0, 0, 1.0f, 0xFFFFFFFF);
        LunaFontSprite2D::Draw(font);
    });
    ASSERT_EQ(LunaTesting::LastFrameQuads().size(), 1u);
    EXPECT_EQ(LunaTesting::LastFrameQuads()[0].src.x, 0);
    LunaFontSprite2D::Release(font);
}

}  // namespace
}  // namespace platform_test
