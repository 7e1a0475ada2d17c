// Resource slots: the sprite table that every drawing names by its SPRITE_* constant, the font
// sprite that draws all text, the menu sounds and the current music.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/luna.h"

struct SpriteEntry {
    LunaTextureHandle texture = nullptr;
    LunaSpriteHandle sprite = nullptr;
};

constexpr int32_t SPRITE_TITLE = 0;
constexpr int32_t SPRITE_HEROINE = 1;
constexpr int32_t SPRITE_DOPPELGANGER = 2;
constexpr int32_t SPRITE_STAGEBG = 3;
constexpr int32_t SPRITE_MAPCHIP = 4;
constexpr int32_t SPRITE_OBJECTCHIP = 5;
constexpr int32_t SPRITE_MAIN = 6;
constexpr int32_t SPRITE_STAGEEFFECT = 7;
constexpr int32_t SPRITE_STAGECLEAR = 8;
constexpr int32_t SPRITE_PORTRAIT = 9;
constexpr int32_t SPRITE_NEXTWORLD = 10;
constexpr int32_t SPRITE_STAGESELECT = 11;
constexpr int32_t SPRITE_STAGESELECT_ONCHIP = 12;
constexpr int32_t SPRITE_SLOTS_USED = 13;

extern std::vector<SpriteEntry> g_spriteTable;
extern std::vector<LunaFontSpriteHandle> g_fontSpriteTable;

extern LunaSoundHandle g_bgm;
extern LunaSoundHandle g_seMenuFocus;
extern LunaSoundHandle g_seBook;

void initResourceTables();
void loadSprite(int32_t slot, const char* file);
void releaseSprite(int32_t slot);
void loadCommonResources();

// The sprite of a slot, nullptr when empty: what drawing code queues its quads on.
inline LunaSpriteHandle spriteOf(int32_t slot) { return g_spriteTable[slot].sprite; }

// The one way every scene changes the music: release the old, stream the new at the music volume,
// loop it forever.
void changeMusic(const char* file);
