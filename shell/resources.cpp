// The sprite slots, the font sprite and the menu sounds: loaded into numbered slots, given back by
// their release functions, each step written to the console log.
#include "shell/resources.h"

#include <cstdio>
#include <cstdlib>

#include "play/play_state.h"

std::vector<SpriteEntry> g_spriteTable;
std::vector<LunaFontSpriteHandle> g_fontSpriteTable;

LunaSoundHandle g_bgm = LUNA_NO_SOUND;
LunaSoundHandle g_seMenuFocus = LUNA_NO_SOUND;
LunaSoundHandle g_seBook = LUNA_NO_SOUND;

namespace {

constexpr int32_t INITIAL_SPRITE_SLOTS = 30;
constexpr int32_t FONT_SPRITE_SLOTS = 2;
constexpr int32_t QUADS_PER_SPRITE = 300;
constexpr int32_t FORMAT_ARGB32 = 14;

// The console log is read in order with whatever else writes to standard output.
void flushLog() { std::fflush(stdout); }

// Every caller names a SPRITE_* constant; any other slot is a programming error.
SpriteEntry& slotEntry(int32_t slot) {
    if (slot < 0 || slot >= static_cast<int32_t>(g_spriteTable.size())) {
        std::fprintf(stderr, "sprite slot %d is outside the table\n", slot);
        std::abort();
    }
    return g_spriteTable[slot];
}

void loadSpriteEntry(SpriteEntry& entry, const char* file) {
    std::printf("【loadSprite】 filename: %s\n\n", file);
    flushLog();
    LunaTextureHandle texture = LunaTexture::CreateFromFile(file, FORMAT_ARGB32, 0);
    LunaSpriteHandle sprite = LunaSprite::Create(QUADS_PER_SPRITE * 6, 1, false);
    entry = {texture, sprite};
    if (texture == nullptr) {
        std::fputs("【 ! loadSprite Failed】", stdout);
        flushLog();
    }
    LunaSprite::SetTexture(sprite, 0, texture);
}

}  // namespace

void initResourceTables() {
    g_spriteTable.assign(INITIAL_SPRITE_SLOTS, SpriteEntry{});
    g_fontSpriteTable.assign(FONT_SPRITE_SLOTS, nullptr);
}

void loadSprite(int32_t slot, const char* file) { loadSpriteEntry(slotEntry(slot), file); }

void releaseSprite(int32_t slot) {
    SpriteEntry& entry = slotEntry(slot);
    if (entry.texture != nullptr) {
        LunaTexture::Release(entry.texture);
        entry.texture = nullptr;
    }
    if (entry.sprite != nullptr) {
        LunaSprite::Release(entry.sprite);
        entry.sprite = nullptr;
    }
    std::fputs("【releaseSprite】\n", stdout);
    flushLog();
}

void loadCommonResources() {
    loadSprite(SPRITE_STAGESELECT, "img/stageselect.png");
    g_fontSpriteTable.at(0) =
        LunaFontSprite2D::CreateFromFile("font.lfd", ".tga", 1, 1024, false, FORMAT_ARGB32);
    std::printf("【loadFontSprite】 FontFileName: %s\n", "font.lfd");
    flushLog();
    g_seMenuFocus = LunaSound::CreateFromFile("SE/menufocus.wav", 0, 1, 1, 1);
    g_seBook = LunaSound::CreateFromFile("SE/book.wav", 0, 1, 1, 1);
    LunaSound::SetVolumePercent(g_seMenuFocus, static_cast<float>(g_playState.volume.seVolume), 0);
}

void changeMusic(const char* file) {
    if (g_bgm != LUNA_NO_SOUND) LunaSound::Release(g_bgm);
    g_bgm = LunaSound::CreateFromFile(file, 0, 1, 0, 1);
    LunaSound::SetVolumePercent(g_bgm, static_cast<float>(g_playState.volume.bgmVolume), 0);
    LunaSound::PlayLooped(g_bgm, -1, 0, 0);
}
