// The frame's composition: depth order across sprites, the per-frame room of a sprite, culled
// quads, and calls on null handles.
#include <unistd.h>

#include "tests/platform/platform_fixture.h"

namespace platform_test {
namespace {

using Drawing = PlatformTest;

// The x position serves as the quad's name in these tests: drawnXs reads it back to show which
// quads were drawn and in what order.
LunaRect at(float x) { return {x, 0, 8, 8}; }

// Keeps the order of the last frame's quad list. With no sprite given it takes the quads of all
// sprites, otherwise those of that sprite alone.
std::vector<float> drawnXs(LunaSpriteHandle only = nullptr) {
    std::vector<float> xs;
    for (const auto& q : LunaTesting::LastFrameQuads()) {
        if (!only || q.sprite == only) xs.push_back(q.dst.x);
    }
    return xs;
}

TEST_F(Drawing, SmallerDepthLiesInFrontWhateverTheOrderAndLaterWinsAtEqualDepth) {
    TempDir dir;
    dir.write("sheet.tga", tgaImage(4, 4, 0xFFFFFFFF));
    LunaTextureHandle sheet = LunaTexture::CreateFromFile(dir.file("sheet.tga").c_str(), 14, 0);
    ASSERT_NE(sheet, nullptr);
    // Two sprites are used so that the order has to hold across sprites: b's quad at depth 15 must
    // land behind a's quads at 10, although a is drawn first.
    LunaSpriteHandle a = LunaSprite::Create(1800, 1, false), b = LunaSprite::Create(1800, 1, false);
    LunaSprite::SetTexture(a, 0, sheet);
    LunaSprite::SetTexture(b, 0, sheet);
    Luna3D::EnableDepthTest(true);
    const LunaRect src{0, 0, 4, 4};
    frame([&] {
        LunaSprite::QueueQuad(a, at(1), 10.0f, 0xFFFFFFFF, src);
        LunaSprite::QueueQuad(a, at(2), 5.0f, 0xFFFFFFFF, src);
        LunaSprite::QueueQuad(a, at(3), 10.0f, 0xFFFFFFFF, src);
        LunaSprite::QueueQuad(a, at(4), 20.0f, 0xFFFFFFFF, src);
        // The rotated quad shares depth 10 with two plain ones, so it also shows that both kinds
        // are sorted together.
        LunaSprite::QueueRotatedQuad(b, at(5), 10.0f, 0xFFFFFFFF, 16384, 0, 0, src);
        LunaSprite::QueueQuad(b, at(6), 15.0f, 0xFFFFFFFF, src);
        LunaSprite::Draw(a);
        LunaSprite::Draw(b);
    });
    // Back to front: 20, 15, then the three at 10 in the order drawn, then 5.
    EXPECT_EQ(drawnXs(), (std::vector<float>{4, 6, 1, 3, 5, 2}));
    // Index 4 is the quad at x 5, the rotated one of sprite b. Its angle must come back unchanged.
    const auto& quads = LunaTesting::LastFrameQuads();
    EXPECT_EQ(quads[0].textureFile, dir.file("sheet.tga"));
    EXPECT_TRUE(quads[4].rotated);
    EXPECT_EQ(quads[4].angle, 16384u);
    EXPECT_EQ(quads[4].sprite, b);

    // With the depth test off the order drawn is the order shown.
    Luna3D::EnableDepthTest(false);
    // Nothing is queued again: drawing doesn't empty the queue, so a still holds its four quads
    // and now shows them in the order they were queued.
    frame([&] { LunaSprite::Draw(a); });
    EXPECT_EQ(drawnXs(), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(LunaTesting::FramesPresented(), 2);
}

TEST_F(Drawing, SpriteDrawsAtMostItsRoomAndNeverNegativeSizes) {
    LunaSpriteHandle sprite = LunaSprite::Create(1800, 1, false);
    const LunaRect src{0, 0, 1, 1};
    frame([&] {
        // The negative width and the negative height sit at x 0 and 1, so either would show up in
        // the list if it were drawn.
        LunaSprite::QueueQuad(sprite, {0, 0, -8, 8}, 1.0f, 0xFFFFFFFF, src);
        LunaSprite::QueueQuad(sprite, {1, 0, 8, -8}, 1.0f, 0xFFFFFFFF, src);
        // This queues x 2 to 309. The sprite has room for 300 quads, two of them already used, so
        // x 299 is the last to fit and 300 to 309 are dropped.
        for (int i = 2; i < 310; ++i)
            LunaSprite::QueueQuad(sprite, at(static_cast<float>(i)), 1, 0xFFFFFFFF, src);
        LunaSprite::Draw(sprite);
    });
    // The two culled quads took room: 298 of the 308 others fit.
    std::vector<float> xs = drawnXs(sprite);
    ASSERT_EQ(xs.size(), 298u);
    EXPECT_EQ(xs.front(), 2);
    EXPECT_EQ(xs.back(), 299);

    // A cleared queue has its whole room again.
    LunaSprite::ClearQueue(sprite);
    frame([&] {
        // One more than the room, so the last quad is dropped and 300 remain.
        for (int i = 0; i < 301; ++i)
            LunaSprite::QueueQuad(sprite, at(static_cast<float>(i)), 1, 0xFFFFFFFF, src);
        LunaSprite::Draw(sprite);
    });
    EXPECT_EQ(drawnXs(sprite).size(), 300u);

    // A full target clear in the middle of a frame erases what was drawn before it.
    frame([&] {
        // The queue still holds its 300 quads, so an empty list afterwards comes from the clear
        // and not from having nothing to draw.
        LunaSprite::Draw(sprite);
        Luna3D::Clear(Luna3D::CLEAR_TARGET, 0xFF000000, 1.0f, 0, nullptr);
    });
    EXPECT_TRUE(LunaTesting::LastFrameQuads().empty());
}

TEST_F(Drawing, NullHandlesDoNothing) {
    const LunaRect r{0, 0, 8, 8};
    // The calls run inside a real frame, so the checks below can show that none of them left a
    // quad or a text in it.
    frame([&] {
        LunaSprite::SetTexture(nullptr, 0, nullptr);
        LunaSprite::ClearQueue(nullptr);
        LunaSprite::QueueQuad(nullptr, r, 1, 0xFFFFFFFF, r);
        LunaSprite::QueueRotatedQuad(nullptr, r, 1, 0xFFFFFFFF, 100, 1, 1, r);
        LunaSprite::UploadQueue(nullptr);
        LunaSprite::Draw(nullptr);
        LunaSprite::Release(nullptr);
        LunaTexture::Release(nullptr);
        LunaFontSprite2D::ClearQueue(nullptr);
        LunaFontSprite2D::QueueText(nullptr, "abc", 0, 0, 1, 0xFFFFFFFF);
        LunaFontSprite2D::UploadQueue(nullptr);
        LunaFontSprite2D::Draw(nullptr);
        LunaFontSprite2D::Release(nullptr);
        LunaSurface::Release(nullptr);
        Luna3D::SetDepthStencilSurface(nullptr);
    });
    EXPECT_TRUE(LunaTesting::LastFrameQuads().empty());
    EXPECT_TRUE(LunaTesting::LastFrameTexts().empty());
    EXPECT_EQ(LunaTexture::Width(nullptr), 0);

    // Sounds differ from the other handles: a call on LUNA_NO_SOUND is still logged, in order,
    // with its arguments. That is why five entries are expected, with the looped play at index 1
    // and the volume at index 3.
    LunaTesting::ClearSoundCalls();
    LunaSound::PlayOnce(LUNA_NO_SOUND, 0);
    LunaSound::PlayLooped(LUNA_NO_SOUND, -1, 0, 0);
    LunaSound::StopAndRewind(LUNA_NO_SOUND, 0);
    LunaSound::SetVolumePercent(LUNA_NO_SOUND, 50, 0);
    LunaSound::Release(LUNA_NO_SOUND);
    const auto& calls = LunaTesting::SoundCalls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[1].kind, LunaTesting::SoundCallKind::PlayLooped);
    EXPECT_EQ(calls[3].volume, 50);
    for (const auto& call : calls) EXPECT_EQ(call.handle, LUNA_NO_SOUND);
}

TEST_F(Drawing, FrameLoopEndsOnRequestAndByTheFrameHook) {
    LunaSurfaceHandle depth = LunaSurface::CreateDepthStencil(640, 480, 1);
    EXPECT_NE(depth, nullptr);
    Luna3D::SetDepthStencilSurface(depth);
    // The surface is released while it is still set as the depth surface, and the next frame must
    // run all the same.
    LunaSurface::Release(depth);
    EXPECT_TRUE(Luna::NextFrame());
    Luna::EndApplication();
    EXPECT_FALSE(Luna::NextFrame());
    // Asked a second time because the end has to last: further calls must not start the loop
    // again.
    EXPECT_FALSE(Luna::NextFrame());

    // The loop was ended above, so the platform is booted again before the hook is tried.
    ASSERT_TRUE(LunaTesting::Boot());
    std::vector<int32_t> seen;
    // The hook gets the number of frames already run, and returning false ends the loop. It sees 0
    // and 1 and lets two frames run, then sees 2 and stops, so it is called once more than there
    // are frames.
    LunaTesting::SetFrameHook([&](int32_t framesRun) {
        seen.push_back(framesRun);
        return framesRun < 2;
    });
    int frames = 0;
    while (Luna::NextFrame()) ++frames;
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2}));
    // Finding the text at position 0 means the title starts with it; whatever follows is left
    // open.
    EXPECT_EQ(LunaTesting::WindowTitle().rfind("Quillory", 0), 0u);
}

}  // namespace
}  // namespace platform_test
