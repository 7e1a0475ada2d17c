// Sound through SDL2_mixer: a sound made with hardwareBuffer 0 is streamed music (Mix_Music, one
// plays at a time), any other is an effect (Mix_Chunk). Handles are indices into one table.
// Without an audio device every sound found still gets a handle and stays silent.
#include <SDL2/SDL_mixer.h>

#include <algorithm>

#include "platform/internal.h"

namespace platform {

namespace {

struct MusicDeleter {
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
};
struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};

struct Sound {
    bool live = false;
    bool music = false;
    std::string file;
    std::vector<uint8_t> bytes;  // music streams from these, so they live as long as the music
    std::unique_ptr<Mix_Music, MusicDeleter> stream;
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
    int32_t volume = MIX_MAX_VOLUME;
    int32_t channel = -1;  // the channel the effect last played on
};

struct SoundState {
    bool audioUp = false;
    bool subsystemUp = false;
    std::vector<Sound> sounds;
    std::vector<LunaTesting::SoundCall> calls;
    int32_t playingMusic = -1;
};

SoundState& ss() {
    static SoundState s;
    return s;
}

Sound* find(LunaSoundHandle handle) {
    SoundState& s = ss();
    if (handle < 0 || handle >= static_cast<int32_t>(s.sounds.size()) || !s.sounds[handle].live)
        return nullptr;
    return &s.sounds[handle];
}

void record(LunaTesting::SoundCallKind kind, LunaSoundHandle handle, const std::string& file = {},
            float volume = 0) {
    ss().calls.push_back({kind, handle, file, volume});
}

void playSound(LunaSoundHandle handle, Sound& sound, int32_t loops) {
    SoundState& s = ss();
    if (!s.audioUp) return;
    if (sound.music) {
        if (!sound.stream) return;
        if (Mix_PlayMusic(sound.stream.get(), loops) != 0) {
            logLine("%s could not be played: %s", sound.file.c_str(), Mix_GetError());
            return;
        }
        // The music volume belongs to the mixer, not to the piece, so it is set again each start.
        Mix_VolumeMusic(sound.volume);
        s.playingMusic = handle;
        return;
    }
    if (!sound.chunk) return;
    // An effect has one voice: playing it again starts it over on its own channel.
    int32_t channel = sound.channel;
    if (channel < 0 || Mix_GetChunk(channel) != sound.chunk.get() || !Mix_Playing(channel)) channel = -1;
    sound.channel = Mix_PlayChannel(channel, sound.chunk.get(), loops);
}

int32_t mixerVolume(float percent) {
    const float clamped = std::clamp(percent, 0.0f, 100.0f);
    return static_cast<int32_t>(clamped * MIX_MAX_VOLUME / 100.0f + 0.5f);
}

}  // namespace

bool startSound() {
    SoundState& s = ss();
    s.sounds.clear();
    s.calls.clear();
    s.playingMusic = -1;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logLine("No audio (%s); the game runs silent", SDL_GetError());
        return false;
    }
    s.subsystemUp = true;
    Mix_Init(MIX_INIT_OGG);
    // Headless, a short buffer lets the dummy device's thread end quickly at shutdown.
    const int chunk = headless() ? 256 : 1024;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, chunk) != 0) {
        logLine("The audio device could not be opened (%s); the game runs silent", Mix_GetError());
        return false;
    }
    Mix_AllocateChannels(32);
    s.audioUp = true;
    return true;
}

void shutdownSound() {
    SoundState& s = ss();
    if (s.audioUp) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
    }
    s.sounds.clear();  // frees chunks and music while the mixer is still open
    s.calls.clear();
    s.playingMusic = -1;
    if (s.audioUp) Mix_CloseAudio();
    if (s.subsystemUp) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.audioUp = false;
    s.subsystemUp = false;
}

}  // namespace platform

using namespace platform;

namespace LunaSound {

LunaSoundHandle CreateFromFile(const char* file, int32_t, int32_t, int32_t hardwareBuffer, int32_t) {
    SoundState& s = ss();
    const std::string name = file ? file : "";
    Sound sound;
    sound.music = hardwareBuffer == 0;
    sound.file = name;
    bool ok = file && readAsset(file, sound.bytes);
    if (ok && s.audioUp) {
        SDL_RWops* rw = SDL_RWFromConstMem(sound.bytes.data(), static_cast<int>(sound.bytes.size()));
        if (sound.music) {
            sound.stream.reset(Mix_LoadMUS_RW(rw, 1));
            ok = sound.stream != nullptr;
        } else {
            // The mixer does not close the stream of every file it refuses (one under 12 bytes
            // leaks it), so the stream stays ours.
            sound.chunk.reset(Mix_LoadWAV_RW(rw, 0));
            SDL_RWclose(rw);
            ok = sound.chunk != nullptr;
            sound.bytes.clear();  // the chunk holds its own decoded copy
            sound.bytes.shrink_to_fit();
        }
        if (!ok) logLine("%s could not be decoded: %s", name.c_str(), Mix_GetError());
    }
    LunaSoundHandle handle = LUNA_NO_SOUND;
    if (ok) {
        sound.live = true;
        auto freeSlot =
            std::find_if(s.sounds.begin(), s.sounds.end(), [](const Sound& x) { return !x.live; });
        if (freeSlot == s.sounds.end()) {
            s.sounds.push_back(std::move(sound));
            handle = static_cast<LunaSoundHandle>(s.sounds.size() - 1);
        } else {
            *freeSlot = std::move(sound);
            handle = static_cast<LunaSoundHandle>(freeSlot - s.sounds.begin());
        }
    }
    record(LunaTesting::SoundCallKind::Create, handle, name);
    return handle;
}

void PlayOnce(LunaSoundHandle handle, int32_t) {
    record(LunaTesting::SoundCallKind::PlayOnce, handle);
    if (Sound* sound = find(handle)) playSound(handle, *sound, sound->music ? 1 : 0);
}

void PlayLooped(LunaSoundHandle handle, int32_t loops, int32_t, int32_t) {
    record(LunaTesting::SoundCallKind::PlayLooped, handle);
    Sound* sound = find(handle);
    if (!sound) return;
    // loops counts the plays; -1 (or 0) repeats until stopped.
    if (loops <= 0) {
        playSound(handle, *sound, -1);
    } else {
        playSound(handle, *sound, sound->music ? loops : loops - 1);
    }
}

void StopAndRewind(LunaSoundHandle handle, int32_t) {
    record(LunaTesting::SoundCallKind::Stop, handle);
    Sound* sound = find(handle);
    if (!sound || !ss().audioUp) return;
    if (sound->music) {
        if (ss().playingMusic == handle) {
            Mix_HaltMusic();
            ss().playingMusic = -1;
        }
    } else if (sound->channel >= 0 && Mix_GetChunk(sound->channel) == sound->chunk.get()) {
        Mix_HaltChannel(sound->channel);
    }
}

void SetVolumePercent(LunaSoundHandle handle, float percent, int32_t) {
    record(LunaTesting::SoundCallKind::Volume, handle, {}, percent);
    Sound* sound = find(handle);
    if (!sound) return;
    sound->volume = mixerVolume(percent);
    if (!ss().audioUp) return;
    if (sound->music) {
        if (ss().playingMusic == handle) Mix_VolumeMusic(sound->volume);
    } else if (sound->chunk) {
        Mix_VolumeChunk(sound->chunk.get(), sound->volume);
    }
}

void Release(LunaSoundHandle handle) {
    record(LunaTesting::SoundCallKind::Release, handle);
    Sound* sound = find(handle);
    if (!sound) return;
    if (sound->music && ss().playingMusic == handle) {
        Mix_HaltMusic();
        ss().playingMusic = -1;
    }
    *sound = Sound{};  // Mix_FreeChunk halts the channels that still play it
}

}  // namespace LunaSound

namespace LunaTesting {

const std::vector<SoundCall>& SoundCalls() { return ss().calls; }
void ClearSoundCalls() { ss().calls.clear(); }

std::string SoundFile(LunaSoundHandle handle) {
    Sound* sound = find(handle);
    return sound ? sound->file : std::string();
}

}  // namespace LunaTesting
