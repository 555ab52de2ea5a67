/*
 * Plays clips through SDL_mixer and answers for them by id. play() routes a sound to the music
 * stream or to a mixer channel, and stop(), setVolume() and playing() work out from the id alone
 * which of the two is meant. The wanted volumes and the muted and paused flags are kept here as
 * well as in the mixer, so they outlast a mute or a device that opens late. In a browser, decoding
 * starts ahead as a numbered job, and chunk() collects the result at the first play.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The browser's decoder: the clip's file from the page's file system into 16-bit
// samples at the mixer's rate and channels, asynchronously. A job's bytes: 0
// while on its way, -1 failed or unknown.
EM_JS(void, mg_sound_decode, (int id, const char* path, int rate, int channels), {
    var all = Module.mgSounds || (Module.mgSounds = {});
    var job = all[id] = { state: 0, pcm: null };
    try {
        var bytes = FS.readFile(UTF8ToString(path));
        if (!Module.mgDecoder || Module.mgDecoder.sampleRate !== rate)
            Module.mgDecoder = new OfflineAudioContext(channels, 1, rate);
        // The slice copies just the clip's bytes: decodeAudioData detaches the buffer it is given,
        // and the array may be a view into a larger one. The result comes back resampled to the
        // context's rate.
        Module.mgDecoder.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength))
            .then(function(buf) {
                var n = buf.length, out = new Int16Array(n * channels);
                for (var c = 0; c < channels; c++) {
                    // A clip with fewer channels than the mixer repeats its last one, so mono
                    // fills both sides.
                    var from = buf.getChannelData(Math.min(c, buf.numberOfChannels - 1));
                    for (var i = 0; i < n; i++) {
                        var v = Math.max(-1, Math.min(1, from[i]));
                        // Interleaved, and scaled to the uneven 16-bit range: -1 becomes -32768
                        // and 1 becomes 32767.
                        out[i * channels + c] = v < 0 ? v * 32768 : v * 32767;
                    }
                }
                job.pcm = out;
                // An empty result counts as failed, since a length of 0 would read as still on its
                // way.
                job.state = out.length > 0 ? 1 : -1;
            }, function() { job.state = -1; });
    } catch (e) {
        job.state = -1;
    }
});
EM_JS(int, mg_sound_bytes, (int id), {
    var job = Module.mgSounds && Module.mgSounds[id];
    if (!job) return -1;
    return job.state === 1 ? job.pcm.length * 2 : job.state;
});
// Only for a job whose byte count came back positive; the target must hold that many bytes. HEAP16
// counts in 16-bit units, hence the halved address.
EM_JS(void, mg_sound_take, (int id, void* into), {
    var job = Module.mgSounds[id];
    delete Module.mgSounds[id];
    HEAP16.set(job.pcm, into >> 1);
});
EM_JS(void, mg_sound_drop, (int id), {
    if (Module.mgSounds) delete Module.mgSounds[id];
});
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

// True only with open_ set; each failure after the first gives the audio subsystem back. A
// negative device count means SDL cannot list them, so opening is still tried.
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
    // As many channels as serial_ and channelVolume_ have entries, since channel numbers index
    // both.
    Mix_AllocateChannels(kChannels);
    open_ = true;
    return true;
}

bool SdlAudio::openHeldDevice() {
    if (!held_) return false;
    // Cleared first, so that the play() below takes the ordinary path instead of holding the music
    // again.
    held_ = false;
    if (!openDevice()) {
        musicId_ = 0;
        return false;
    }
#ifdef __EMSCRIPTEN__
    for (const std::string& clip : wanted_) decodeInBrowser(clip);
    wanted_.clear();
#endif
    // The music asked for while the device waited starts now, under the same id.
    if (musicId_ && !heldMusic_.empty()) {
        // play() hands out a new id and serial, so the caller's are saved and put back. The volume
        // survives the round trip: 64 / 128 gives 0.5, which is 64 again.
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
#ifdef __EMSCRIPTEN__
    for (auto& [clip, id] : decoding_) mg_sound_drop(id);
#endif
    if (!open_) return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    // An entry is null where play() could not load the clip.
    for (auto& [name, m] : music_)
        if (m) Mix_FreeMusic(m);
    for (auto& [name, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::pathOf(const std::string& clip) const { return dir_ + "/" + clip + ".ogg"; }

// Gives the decoded clip, or null when it cannot be loaded. A failure goes into missing_, which
// play() shares for music, so a bad clip is tried and warned of once.
Mix_Chunk* SdlAudio::chunk(const std::string& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    if (missing_.count(clip)) return nullptr;
#ifdef __EMSCRIPTEN__
    if (auto it = decoding_.find(clip); it != decoding_.end()) {
        int id = it->second;
        decoding_.erase(it);
        int bytes = mg_sound_bytes(id);
        if (bytes > 0) {
            // The samples are in the mixer's format already; the chunk owns them.
            if (auto* pcm = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(bytes)))) {
                mg_sound_take(id, pcm);
                if (Mix_Chunk* c = Mix_QuickLoad_RAW(pcm, static_cast<Uint32>(bytes))) {
                    // Mix_QuickLoad_RAW marks the samples as borrowed; 1 makes Mix_FreeChunk free
                    // them too, which is why they come from SDL_malloc.
                    c->allocated = 1;
                    chunks_[clip] = c;
                    return c;
                }
                SDL_free(pcm);
            }
        }
        // Not there yet (or the browser could not decode it): decoded here, now.
        mg_sound_drop(id);
    }
#endif
    Mix_Chunk* c = Mix_LoadWAV(pathOf(clip).c_str());
    if (!c) {
        missing_.insert(clip);
        Log::warning("no sound " + pathOf(clip) + ": " + Mix_GetError());
        return nullptr;
    }
    chunks_[clip] = c;
    return c;
}

// Natively this decodes before returning; in a browser it only starts a job.
void SdlAudio::preload(const std::string& clip) {
#ifdef __EMSCRIPTEN__
    if (clip.empty()) return;
    if (held_) wanted_.insert(clip); // decoded once the mixer's format is known
    else if (open_) decodeInBrowser(clip);
    return;
#endif
    if (open_ && !clip.empty()) chunk(clip);
}

#ifdef __EMSCRIPTEN__
void SdlAudio::decodeInBrowser(const std::string& clip) {
    if (chunks_.count(clip) || missing_.count(clip) || decoding_.count(clip)) return;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The browser's samples are 16-bit in native byte order, so with another mixer format the clip
    // is left to chunk().
    if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS || channels < 1) return; // decoded on its first play
    int id = nextDecode_++;
    mg_sound_decode(id, pathOf(clip).c_str(), rate, channels);
    decoding_[clip] = id;
}
#endif

namespace {
int mixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
} // namespace

// Returns an id, or -1 when nothing plays. While the device is held back, only the first looping
// clip gets an id.
int SdlAudio::play(const std::string& clip, bool loop, float volume) {
    if (held_ && loop && !clip.empty() && !musicId_) {
        heldMusic_ = clip;
        musicVolume_ = mixVolume(volume);
        musicId_ = kMusicBase + (++musicSerial_ % kMusicBase);
        return musicId_;
    }
    if (!open_ || clip.empty()) return -1;
    int vol = mixVolume(volume);
    // Paused music still counts as playing, so a second loop then goes to a channel.
    if (loop && !Mix_PlayingMusic()) {
        // A reference into the map: the load below fills the entry for later plays.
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
            // A sound begun during a pause starts paused and is heard when pauseAll(false) resumes
            // it.
            if (paused_) Mix_PauseMusic();
            musicId_ = kMusicBase + (++musicSerial_ % kMusicBase);
            return musicId_;
        }
        return -1;
    }
    Mix_Chunk* c = chunk(clip);
    if (!c) return -1;
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    // With all channels busy the sound is dropped; no playing one is cut off.
    if (ch < 0 || ch >= kChannels) return -1;
    channelVolume_[ch] = vol;
    Mix_Volume(ch, muted_ ? 0 : vol);
    if (paused_) Mix_Pause(ch);
    // The serial stays below 2^24 / 16 = 1048576, so the largest channel id is 1048575 * 16 + 15,
    // one short of kMusicBase. Serial 5 on channel 3 gives 83, and 83 % 16 and 83 / 16 give both
    // back.
    serial_[ch] = ++nextSerial_ % (kMusicBase / kChannels);
    return serial_[ch] * kChannels + ch;
}

void SdlAudio::stop(int id) {
    if (held_ && id >= kMusicBase && id == musicId_) {
        musicId_ = 0;
        // Forgotten, so that openHeldDevice() does not start it.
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
    // An id from an earlier sound does nothing: 83 carries serial 5, and no longer matches once
    // channel 3 is reused.
    if (serial_[ch] == id / kChannels) Mix_HaltChannel(ch);
}

void SdlAudio::setVolume(int id, float volume) {
    // Stored only; openHeldDevice() starts the music at this volume.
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

// Held music counts as playing before it is heard, and so does a paused sound.
bool SdlAudio::playing(int id) const {
    if (held_) return id >= kMusicBase && id == musicId_;
    if (!open_ || id < 0) return false;
    if (id >= kMusicBase) return id == musicId_ && Mix_PlayingMusic();
    int ch = id % kChannels;
    return serial_[ch] == id / kChannels && Mix_Playing(ch);
}

void SdlAudio::pauseAll(bool paused) {
    // Kept even without a device, because play() reads it when held music starts.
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
    // Every channel gets its own volume back on unmuting, including changes made by setVolume()
    // while muted.
    for (int ch = 0; ch < kChannels; ++ch) Mix_Volume(ch, muted ? 0 : channelVolume_[ch]);
}

} // namespace mg
