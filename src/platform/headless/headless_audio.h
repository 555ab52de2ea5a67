#pragma once
#include "platform/media/audio_source.h"

namespace mg {

// Silence: clips are recorded by their sources, nothing is heard.
class HeadlessAudio : public AudioDevice {
public:
    int play(const std::string&, bool, float) override { return -1; }
    void stop(int) override {}
    bool playing(int) const override { return false; }
    void pauseAll(bool) override {}
};

} // namespace mg
