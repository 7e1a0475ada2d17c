// The shared set-up of the effect, clear-sequence and HUD tests.
#include "tests/play/effects_fixture.h"

#include "shell/input.h"
#include "shell/resources.h"

// Writes all six input words, so nothing of an earlier call lingers. The buttons are a bit mask;
// they count as pressed but not yet as held.
void pressButtons(uint32_t buttons) {
    g_inputPrevious = 0;
    g_inputCurrent = buttons;
    g_inputPressed = buttons;
    g_inputHeld = 0;
    g_inputReleased = 0;
    g_inputFree = ~buttons;
}

// Down in the previous frame as well, so the pressed word stays 0 and code that waits for a press
// does not react.
void holdButtons(uint32_t buttons) {
    g_inputPrevious = buttons;
    g_inputCurrent = buttons;
    g_inputPressed = 0;
    g_inputHeld = buttons;
    g_inputReleased = 0;
    g_inputFree = ~buttons;
}

// The released word is 0 too: the buttons have been up for a while and were not let go in this
// frame.
void releaseAllButtons() {
    g_inputPrevious = g_inputCurrent = g_inputPressed = g_inputHeld = g_inputReleased = 0;
    g_inputFree = ~0u;
}

void EffectsTest::SetUp() { restart(); }

// An ASSERT that fails here ends restart alone. From SetUp that also skips the test body, but a
// table test that calls restart runs on.
void EffectsTest::restart() {
    TearDown();
    stage = std::make_unique<StageFixture>(std::vector<std::string>{});
    // The play scene draws the world background from the stage select's sheet.
    loadSprite(SPRITE_STAGEBG, "img/stagebg.png");
    // Each run of the play resources' loading adds three effects; the tests work on the first three.
    banner = nullptr;
    panel = nullptr;
    background = nullptr;
    // The id tells the concrete type, which the casts rely on. The null checks keep the first
    // effect of each kind.
    for (cEffectObjectBase* e : g_effectList) {
        if (e->id == EFFECT_START_BANNER && !banner) banner = static_cast<cEffectStageStart*>(e);
        if (e->id == EFFECT_RESULT_PANEL && !panel) panel = static_cast<cEffectStageClearBase*>(e);
        if (e->id == EFFECT_BACKGROUND && !background) background = static_cast<cStageBase*>(e);
    }
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(background, nullptr);
    // Kept before the list is cut down to three, so that TearDown can put the whole list back.
    keptEffects = g_effectList;
    g_effectList = {banner, panel, background};
    // The first frame after a start, as the play frame runs it: the reset panel's clock goes to 0.
    panel->Update();
    releaseAllButtons();
    LunaTesting::ClearSoundCalls();
}

// Runs before each restart as well as at the end of a test; without a stage there is nothing to
// undo. The effect list is put back and the sprites and music are released while the fixture still
// exists, so the stage goes last. An empty keptEffects means set-up stopped before the list was
// changed.
void EffectsTest::TearDown() {
    if (!stage) return;
    if (!keptEffects.empty()) g_effectList = keptEffects;
    keptEffects.clear();
    releaseSprite(SPRITE_STAGEBG);
    releaseSprite(SPRITE_NEXTWORLD);
    if (g_bgm != LUNA_NO_SOUND) LunaSound::Release(g_bgm);
    g_bgm = LUNA_NO_SOUND;
    stage.reset();
}

void EffectsTest::clearSlots(std::initializer_list<int32_t> slots) {
    for (int32_t slot : slots) LunaSprite::ClearQueue(spriteOf(slot));
}

// The slots are drawn in the order given, so the quads of a later slot come later in the result
// and lie on top.
std::vector<LunaTesting::DrawnQuad> EffectsTest::presentSlots(std::initializer_list<int32_t> slots) {
    for (int32_t slot : slots) LunaSprite::UploadQueue(spriteOf(slot));
    Luna3D::Clear(Luna3D::CLEAR_TARGET | Luna3D::CLEAR_DEPTH, 0xFF5A5A78, 1.0f, 0, nullptr);
    if (Luna3D::BeginScene()) {
        for (int32_t slot : slots) LunaSprite::Draw(spriteOf(slot));
        Luna3D::EndScene();
    }
    Luna3D::PresentFrame();
    return LunaTesting::LastFrameQuads();
}

std::vector<LunaTesting::DrawnQuad> EffectsTest::quadsOf(const std::vector<LunaTesting::DrawnQuad>& quads,
                                                         int32_t slot) {
    std::vector<LunaTesting::DrawnQuad> out;
    // A slot with no sprite loaded has no quads; without this check its null would match quads
    // that carry no sprite.
    if (spriteOf(slot) == nullptr) return out;
    for (const auto& q : quads)
        if (q.sprite == spriteOf(slot)) out.push_back(q);
    return out;
}

std::vector<std::string> EffectsTest::musicCreated() {
    std::vector<std::string> files;
    // Counts the creation of a sound, not its playing; rfind from position 0 matches the folder
    // only at the start of the name.
    for (const auto& call : LunaTesting::SoundCalls())
        if (call.kind == LunaTesting::SoundCallKind::Create && call.file.rfind("BGM/", 0) == 0)
            files.push_back(call.file);
    return files;
}
