// The shared set-up of the effect, clear-sequence and HUD tests.
#include "tests/play/effects_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "menus/stage_select_state.h"
#include "play/object_base.h"
#include "play/play_state.h"
#include "shell/frame_loop.h"
#include "shell/input.h"
#include "shell/resources.h"
#include "shell/saved_data.h"

namespace {
constexpr int32_t PLAY_SLOTS[] = {SPRITE_STAGEBG, SPRITE_MAIN, SPRITE_STAGEEFFECT, SPRITE_STAGECLEAR};
}

void resetEffectGlobals() {
    g_playState = PlayState{};
    g_stageSelect = StageSelectState{};
    std::fill(std::begin(g_stageRecords), std::end(g_stageRecords), StageRecord{});
    std::fill(std::begin(g_parTable), std::end(g_parTable), 0);
    std::fill(std::begin(g_nextWorldFlags), std::end(g_nextWorldFlags), uint8_t{0});
    g_effectList.clear();
    deleteAllObjects();
    g_scene = SCENE_PLAY;
    releaseAllButtons();
}

void pressButtons(uint32_t buttons) {
    g_inputPrevious = 0;
    g_inputCurrent = buttons;
    g_inputPressed = buttons;
    g_inputHeld = 0;
    g_inputReleased = 0;
    g_inputFree = ~buttons;
}

void holdButtons(uint32_t buttons) {
    g_inputPrevious = buttons;
    g_inputCurrent = buttons;
    g_inputPressed = 0;
    g_inputHeld = buttons;
    g_inputReleased = 0;
    g_inputFree = ~buttons;
}

void releaseAllButtons() {
    g_inputPrevious = g_inputCurrent = g_inputPressed = g_inputHeld = g_inputReleased = 0;
    g_inputFree = ~0u;
}

void EffectsTest::SetUp() {
    previousDir = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "quillory-effects-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    workDir = pattern;
    std::filesystem::create_directories(workDir / "save");
    std::filesystem::current_path(workDir);

    LunaTesting::UseHeadless();
    ASSERT_TRUE(LunaTesting::Boot());
    initResourceTables();
    for (int32_t slot : PLAY_SLOTS) loadSprite(slot, "img/none.png");
    resetEffectGlobals();

    banner.id = EFFECT_START_BANNER;
    banner.state = EFFECT_ACTIVE;
    banner.visible = 1;
    banner.Init(-570, 200);
    panel.id = EFFECT_RESULT_PANEL;
    panel.state = EFFECT_RESET;
    panel.Init(640, 0);
    background.id = EFFECT_BACKGROUND;
    background.visible = 1;
    background.Init(0, 0);
    g_effectList = {&banner, &panel, &background};
    LunaTesting::ClearSoundCalls();
}

void EffectsTest::TearDown() {
    resetEffectGlobals();
    for (int32_t slot = 0; slot < SPRITE_SLOTS_USED; ++slot) releaseSprite(slot);
    if (g_bgm != LUNA_NO_SOUND) LunaSound::Release(g_bgm);
    g_bgm = LUNA_NO_SOUND;
    LunaTesting::Shutdown();
    std::filesystem::current_path(previousDir);
    std::error_code ignored;
    std::filesystem::remove_all(workDir, ignored);
}

void EffectsTest::clearSlots(std::initializer_list<int32_t> slots) {
    for (int32_t slot : slots) LunaSprite::ClearQueue(spriteOf(slot));
}

std::vector<LunaTesting::DrawnQuad> EffectsTest::presentSlots(std::initializer_list<int32_t> slots) {
    for (int32_t slot : slots) LunaSprite::UploadQueue(spriteOf(slot));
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
    for (const auto& q : quads)
        if (q.sprite == spriteOf(slot)) out.push_back(q);
    return out;
}

std::vector<std::string> EffectsTest::musicCreated() {
    std::vector<std::string> files;
    for (const auto& call : LunaTesting::SoundCalls())
        if (call.kind == LunaTesting::SoundCallKind::Create && call.file.rfind("BGM/", 0) == 0)
            files.push_back(call.file);
    return files;
}
