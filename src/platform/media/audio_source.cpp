#include "platform/media/audio_source.h"

namespace mg {

void AudioSource::play() {
    if (device_ && channel_ >= 0) device_->stop(channel_);
    playing_ = true;
    ++plays_;
    lastClip_ = clip;
    channel_ = device_ ? device_->play(clip, loop, volume) : -1;
}

void AudioSource::playOneShot(const std::string& clipName) {
    ++plays_;
    lastClip_ = clipName;
    if (device_) device_->play(clipName, false, volume);
}

void AudioSource::stop() {
    if (device_ && channel_ >= 0) device_->stop(channel_);
    channel_ = -1;
    playing_ = false;
}

void AudioSource::setVolume(float v) {
    volume = v;
    if (device_ && channel_ >= 0) device_->setVolume(channel_, v);
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (device_ && channel_ >= 0) return device_->playing(channel_);
    // Headless: a looping source plays until stopped; a one-off counts as playing
    // for the rest of its frame only, which is all the game asks of it.
    return loop || !device_;
}

} // namespace mg
