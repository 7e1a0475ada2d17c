// The platform's frame costs: composing a full frame (nine sprites of 300 quads and 200 glyphs)
// alone, the whole headless frame with the software renderer, and the platform's start-up.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/compose.h"
#include "platform/luna.h"
#include "platform/luna_testing.h"

namespace {

constexpr int SPRITES = 9;
constexpr int QUADS = 300;
constexpr int TILE = 40;  // the play field's tile

// 200 glyphs of code page 932 text: four lines of fifty.
std::string benchText() {
    std::string line;
    for (int i = 0; i < 25; ++i) line += "A\x82\xa0";  // 'A' and U+3042
    std::string text;
    for (int i = 0; i < 4; ++i) text += line + (i < 3 ? "\r\n" : "");
    return text;
}

void BM_ComposeQuads(benchmark::State& state) {
    std::vector<platform::FrameQuad> quads;
    uint32_t sequence = 0;
    for (int s = 0; s < SPRITES; ++s) {
        for (int i = 0; i < QUADS + (s == SPRITES - 1 ? 200 : 0); ++i) {
            platform::FrameQuad q;
            const LunaRect dst{static_cast<float>(i % 16 * TILE), static_cast<float>(i / 16 % 12 * TILE),
                               TILE, TILE};
            platform::placeQuad(q, dst, i % 50 == 0, 8192, 0, 0);
            platform::mapSource(q, {0, 0, TILE, TILE}, 1024, 1024);
            q.colour = 0xFFFFFFFF;
            // Mostly one depth, as the play screen; menus put some elements in front.
            q.depth = i % 10 == 0 ? 32757.0f : 32767.0f;
            q.sequence = sequence++;
            q.texture = reinterpret_cast<void*>(static_cast<uintptr_t>(s + 1));
            quads.push_back(q);
        }
    }
    platform::Composed composed;
    for (auto _ : state) {
        platform::composeQuads(quads, true, composed);
        benchmark::DoNotOptimize(composed.vertices.data());
    }
    state.counters["quads"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_ComposeQuads)->Unit(benchmark::kMillisecond);

void bootWithFont(LunaFontSpriteHandle& font) {
    LunaTesting::UseHeadless();
    LunaTesting::SetProgramDirectory(QUILLORY_SOURCE_DIR);
    LunaTesting::Boot();
    LunaFile::MountPack(0, QUILLORY_SOURCE_DIR "/data", nullptr);
    font = LunaFontSprite2D::CreateFromFile("font.lfd", ".tga", 1, 1024, false, 14);
}

// state.range(0): the side of each quad. At 20 the frame covers the screen about three and a half
// times, as a busy play frame does; at 40 it covers it fourteen times, which only fill rate limits.
void BM_HeadlessFrame(benchmark::State& state) {
    const float side = static_cast<float>(state.range(0));
    LunaFontSpriteHandle font = nullptr;
    bootWithFont(font);
    // The font's first page stands in for a sheet of cells.
    LunaTextureHandle sheet = LunaTexture::CreateFromFile("font_0.tga", 14, 0);
    std::vector<LunaSpriteHandle> sprites;
    for (int s = 0; s < SPRITES; ++s) {
        sprites.push_back(LunaSprite::Create(1800, 1, false));
        LunaSprite::SetTexture(sprites.back(), 0, sheet);
    }
    Luna3D::EnableDepthTest(true);
    const std::string text = benchText();
    for (auto _ : state) {
        Luna3D::Clear(Luna3D::CLEAR_TARGET | Luna3D::CLEAR_DEPTH, 0xFF5A5A78, 1.0f, 0, nullptr);
        Luna3D::BeginScene();
        for (int s = 0; s < SPRITES; ++s) {
            LunaSprite::ClearQueue(sprites[s]);
            for (int i = 0; i < QUADS; ++i) {
                const LunaRect dst{static_cast<float>(i % 16 * TILE), static_cast<float>(i / 16 % 12 * TILE),
                                   side, side};
                LunaSprite::QueueQuad(sprites[s], dst, 32767.0f, 0xFFFFFFFF, {s * side, 0, side, side});
            }
            LunaSprite::UploadQueue(sprites[s]);
            LunaSprite::Draw(sprites[s]);
        }
        LunaFontSprite2D::ClearQueue(font);
        LunaFontSprite2D::QueueText(font, text.c_str(), 20, 20, 32760.0f, 0xFFFFFFFF);
        LunaFontSprite2D::Draw(font);
        Luna3D::EndScene();
        Luna3D::PresentFrame();
    }
    state.counters["quads"] = static_cast<double>(LunaTesting::LastFrameQuads().size());
    LunaTesting::Shutdown();
}
BENCHMARK(BM_HeadlessFrame)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

// Boot, mount, the font with its pages, one presented frame, and shutdown.
void BM_PlatformStartup(benchmark::State& state) {
    for (auto _ : state) {
        LunaFontSpriteHandle font = nullptr;
        bootWithFont(font);
        Luna3D::Clear(Luna3D::CLEAR_TARGET, 0xFF5A5A78, 1.0f, 0, nullptr);
        Luna3D::PresentFrame();
        benchmark::DoNotOptimize(font);
        LunaTesting::Shutdown();
    }
}
BENCHMARK(BM_PlatformStartup)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
