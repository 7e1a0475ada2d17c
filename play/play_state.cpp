// The state of the current attempt, and the fourteen sounds that stage objects play.
#include "play/play_state.h"

PlayState g_playState;

LunaSoundHandle g_playSe[PLAY_SOUND_COUNT] = {
    LUNA_NO_SOUND, LUNA_NO_SOUND, LUNA_NO_SOUND, LUNA_NO_SOUND, LUNA_NO_SOUND, LUNA_NO_SOUND, LUNA_NO_SOUND,
    LUNA_NO_SOUND, LUNA_NO_SOUND, LUNA_NO_SOUND, LUNA_NO_SOUND, LUNA_NO_SOUND, LUNA_NO_SOUND, LUNA_NO_SOUND,
};

// In the order of PlaySound.
const char* const PLAY_SOUND_FILES[PLAY_SOUND_COUNT] = {
    "SE/floormake.wav",     // SE_FLOORMAKE
    "SE/GetStar.wav",       // SE_GETSTAR
    "SE/stageclear.wav",    // SE_STAGECLEAR
    "SE/spring.wav",        // SE_SPRING
    "SE/warp.wav",          // SE_WARP
    "SE/HairaMake.wav",     // SE_HAIRAMAKE
    "SE/tonkachimove.wav",  // SE_TONKACHIMOVE
    "SE/gameover.wav",      // SE_GAMEOVER
    "SE/break.wav",         // SE_BREAK
    "SE/enemydie.wav",      // SE_ENEMYDIE: loaded, never played
    "SE/switch.wav",        // SE_SWITCH
    "SE/hit.wav",           // SE_HIT
    "SE/blockpush.wav",     // SE_BLOCKPUSH
    "SE/crash.wav",         // SE_CRASH
};

void playSe(int32_t sound) { LunaSound::PlayOnce(g_playSe[sound], 0); }
