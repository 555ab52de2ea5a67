#pragma once
#include <string>

#include "platform/backend/audio_device.h"

namespace mg {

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
    // Changes the volume, of the sound playing now too (music ducked under a voice).
    void setVolume(float v);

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

} // namespace mg
