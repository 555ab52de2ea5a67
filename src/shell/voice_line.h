#pragma once
// The stages' spoken lines: played over the music, which is ducked (every
// looping source that plays, at a fraction of its volume) for as long as a line
// can last, then set back. The corner's sound switch (corner_settings.h) silences the voice.
// A line is spoken in the run's language.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/object_ref.h"

namespace mg {
class AudioSource;
class Engine;
} // namespace mg

namespace game {

class VoiceLine {
public:
    static constexpr float kDuck = 0.3f;    // the music's share of its volume under a line
    static constexpr float kLongest = 3.0f; // every line is shorter (checked on the files)

    // False when the sound is off and nothing was played.
    bool say(mg::Engine& engine, mg::AudioSource& through, const std::string& clip);
    // Counts the line down; the music comes back when it is over.
    void update(float dt);
    // Sets the music back now (the scene is going).
    void restore();
    bool ducking() const { return left_ > 0; }

    static bool soundOn(const mg::Engine& engine);
    // The file of a line in the run's language: data/audio/<clip> in English,
    // data/audio/<code>/<clip> in the others.
    static std::string clipIn(const mg::Engine& engine, const std::string& clip);

private:
    std::vector<std::pair<mg::ObjectRef, float>> ducked_; // source's object, its own volume
    float left_ = 0;
};

} // namespace game
