#pragma once
#include <string>

namespace mg {

// Plays clips by name from data/audio for the audio sources. Without one (headless)
// the sources still record their plays and nothing is heard.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Returns a channel id (or -1) for isPlaying queries.
    virtual int play(const std::string& clip, bool loop, float volume) = 0;
    virtual void stop(int channel) = 0;
    virtual bool playing(int channel) const = 0;
    virtual void pauseAll(bool paused) = 0;
    // The volume of a sound already playing; a device that cannot change it keeps it.
    virtual void setVolume(int /*channel*/, float /*volume*/) {}
    // Silences everything, playing or still to come, without stopping it: sounds
    // go on in silence and are heard again when unmuted.
    virtual void setMuted(bool /*muted*/) {}
};

} // namespace mg
