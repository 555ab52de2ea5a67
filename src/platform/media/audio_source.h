#pragma once
#include <string>

namespace mg {

class AudioDevice;

// Plays clips by name from data/audio. Headless, plays are recorded, not heard.
class AudioSource {
public:
    std::string clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1.0f;

    void play();
    void playOneShot(const std::string& clipName);
    void stop();
    bool isPlaying() const;

    int playCount() const { return plays_; }
    const std::string& lastClip() const { return lastClip_; }

    // Set by the engine when the source joins a scene.
    void attach(AudioDevice* device) { device_ = device; }

private:
    AudioDevice* device_ = nullptr;
    bool playing_ = false;
    int plays_ = 0;
    std::string lastClip_;
    int channel_ = -1;
};

// Backend for audio sources: silence headless, SDL2_mixer in the window build.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Returns a channel id (or -1) for isPlaying queries.
    virtual int play(const std::string& clip, bool loop, float volume) = 0;
    virtual void stop(int channel) = 0;
    virtual bool playing(int channel) const = 0;
    virtual void pauseAll(bool paused) = 0;
    // Silences everything, playing or still to come, without stopping it: sounds
    // go on in silence and are heard again when unmuted.
    virtual void setMuted(bool /*muted*/) {}
};

} // namespace mg
