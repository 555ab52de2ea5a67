#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace mg {

SdlAudio::SdlAudio(std::string audioDir) : dir_(std::move(audioDir)) {
#ifdef __EMSCRIPTEN__
    // A sound context made before the page's first gesture starts suspended and
    // the browser warns of it: the device waits for that gesture instead.
    if (EM_ASM_INT({ return navigator.userActivation && !navigator.userActivation.hasBeenActive ? 1 : 0; })) {
        held_ = true;
        return;
    }
#endif
    openDevice();
}

bool SdlAudio::openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("no sound device (") + SDL_GetError() + "): playing silently");
        return false;
    }
    // Opening a device that is not there makes some drivers print pages of errors.
    if (SDL_GetNumAudioDevices(0) == 0) {
        Log::warning("no sound device: playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::warning(std::string("cannot open the sound device (") + Mix_GetError() + "): playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    return true;
}

bool SdlAudio::openHeldDevice() {
    if (!held_) return false;
    held_ = false;
    if (!openDevice()) {
        musicId_ = 0;
        return false;
    }
    // The music asked for while the device waited starts now, under the same id.
    if (musicId_ && !heldMusic_.empty()) {
        int id = musicId_, serial = musicSerial_, vol = musicVolume_;
        musicId_ = 0;
        if (play(heldMusic_, true, static_cast<float>(vol) / MIX_MAX_VOLUME) >= 0) {
            musicId_ = id;
            musicSerial_ = serial;
        }
    }
    heldMusic_.clear();
    return true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [name, m] : music_)
        if (m) Mix_FreeMusic(m);
    for (auto& [name, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::pathOf(const std::string& clip) const { return dir_ + "/" + clip + ".ogg"; }

Mix_Chunk* SdlAudio::chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    if (missing_.count(clip)) return nullptr;
    Mix_Chunk* c = Mix_LoadWAV(pathOf(clip).c_str());
    if (!c) {
        missing_.insert(clip);
        Log::warning("no sound " + pathOf(clip) + ": " + Mix_GetError());
        return nullptr;
    }
    chunks_[clip] = c;
    return c;
}

void SdlAudio::preload(const std::string& clip) {
    if (open_ && !clip.empty()) chunk(clip);
}

namespace {
int mixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
} // namespace

int SdlAudio::play(const std::string& clip, bool loop, float volume) {
    if (held_ && loop && !clip.empty() && !musicId_) {
        heldMusic_ = clip;
        musicVolume_ = mixVolume(volume);
        musicId_ = kMusicBase + (++musicSerial_ % kMusicBase);
        return musicId_;
    }
    if (!open_ || clip.empty()) return -1;
    int vol = mixVolume(volume);
    if (loop && !Mix_PlayingMusic()) {
        Mix_Music*& m = music_[clip];
        if (!m && !missing_.count(clip)) {
            m = Mix_LoadMUS(pathOf(clip).c_str());
            if (!m) {
                missing_.insert(clip);
                Log::warning("no music " + pathOf(clip) + ": " + Mix_GetError());
            }
        }
        if (m && Mix_PlayMusic(m, -1) == 0) {
            musicVolume_ = vol;
            Mix_VolumeMusic(muted_ ? 0 : vol);
            if (paused_) Mix_PauseMusic();
            musicId_ = kMusicBase + (++musicSerial_ % kMusicBase);
            return musicId_;
        }
        return -1;
    }
    Mix_Chunk* c = chunk(clip);
    if (!c) return -1;
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return -1;
    channelVolume_[ch] = vol;
    Mix_Volume(ch, muted_ ? 0 : vol);
    if (paused_) Mix_Pause(ch);
    serial_[ch] = ++nextSerial_ % (kMusicBase / kChannels);
    return serial_[ch] * kChannels + ch;
}

void SdlAudio::stop(int id) {
    if (held_ && id >= kMusicBase && id == musicId_) {
        musicId_ = 0;
        heldMusic_.clear();
    }
    if (!open_ || id < 0) return;
    if (id >= kMusicBase) {
        if (id == musicId_) {
            Mix_HaltMusic();
            musicId_ = 0;
        }
        return;
    }
    int ch = id % kChannels;
    if (serial_[ch] == id / kChannels) Mix_HaltChannel(ch);
}

void SdlAudio::setVolume(int id, float volume) {
    if (held_ && id >= kMusicBase && id == musicId_) musicVolume_ = mixVolume(volume);
    if (!open_ || id < 0) return;
    // Kept for an unmute; a muted device stays silent meanwhile.
    int vol = mixVolume(volume);
    if (id >= kMusicBase) {
        if (id != musicId_) return;
        musicVolume_ = vol;
        Mix_VolumeMusic(muted_ ? 0 : vol);
        return;
    }
    int ch = id % kChannels;
    if (serial_[ch] != id / kChannels) return;
    channelVolume_[ch] = vol;
    Mix_Volume(ch, muted_ ? 0 : vol);
}

bool SdlAudio::playing(int id) const {
    if (held_) return id >= kMusicBase && id == musicId_;
    if (!open_ || id < 0) return false;
    if (id >= kMusicBase) return id == musicId_ && Mix_PlayingMusic();
    int ch = id % kChannels;
    return serial_[ch] == id / kChannels && Mix_Playing(ch);
}

void SdlAudio::pauseAll(bool paused) {
    paused_ = paused;
    if (!open_) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

void SdlAudio::setMuted(bool muted) {
    muted_ = muted;
    if (!open_) return;
    Mix_VolumeMusic(muted ? 0 : musicVolume_);
    for (int ch = 0; ch < kChannels; ++ch) Mix_Volume(ch, muted ? 0 : channelVolume_[ch]);
}

} // namespace mg
