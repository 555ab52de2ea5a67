#pragma once
// Audio sources through SDL2_mixer. The first looping source plays as music
// (streamed, the background track); one-shot clips and further loops play on
// mixer channels. Clips are data/audio/<clip>.ogg, decoded on first use and
// kept. Without a sound device the game plays silently. In a browser the device
// opens with the page's first tap or key (a page may not make sound before one):
// until then the music asked for is kept and starts then; other sounds are lost.
#include <SDL_mixer.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/media/audio_source.h"
#include "platform/backend/audio_device.h"

namespace mg {

class SdlAudio : public AudioDevice {
public:
    explicit SdlAudio(std::string audioDir);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool open() const { return open_; }
    int play(const std::string& clip, bool loop, float volume) override;
    void stop(int channel) override;
    bool playing(int channel) const override;
    void pauseAll(bool paused) override;
    void setVolume(int channel, float volume) override;
    void setMuted(bool muted) override;
    // Decodes clips ahead of their first play (a scene's sources when it loads).
    void preload(const std::string& clip);
    // A device held back until the page's first gesture opens now (the page calls
    // this from inside that gesture). False when there is none to open.
    bool openHeldDevice();

private:
    static constexpr int kChannels = 16;
    // Ids handed out: music ids from kMusicBase; channel ids carry a serial so a
    // reused channel does not answer for an earlier sound.
    static constexpr int kMusicBase = 1 << 24;
    Mix_Chunk* chunk(const std::string& clip);
    bool openDevice();
    std::string pathOf(const std::string& clip) const;

    std::string dir_;
    bool open_ = false;
    bool held_ = false;       // waiting for the page's first gesture
    std::string heldMusic_;   // the music asked for meanwhile, by clip
    bool paused_ = false;
    bool muted_ = false;
    int musicVolume_ = MIX_MAX_VOLUME;
    int channelVolume_[kChannels] = {};
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, Mix_Music*> music_;
    std::set<std::string> missing_;
    int musicId_ = 0; // id of the music playing, 0: none
    int musicSerial_ = 0;
    int serial_[kChannels] = {};
    int nextSerial_ = 0;
#ifdef __EMSCRIPTEN__
    // In a page the browser decodes the clips, outside our frames: decoding and
    // resampling one here holds its frame up for tens of milliseconds.
    std::map<std::string, int> decoding_; // clip -> the browser's job
    std::set<std::string> wanted_;        // asked for while the device waited
    int nextDecode_ = 1;
    void decodeInBrowser(const std::string& clip);
#endif
};

} // namespace mg
