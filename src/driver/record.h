#pragma once
// Records the play's pointer and back-key input, frame by frame, as a driver
// script that replays it headless: `down X Y`, `move X Y`, `up`, `back` and
// `frames N`, in world points through the scene's camera, as a finger's path
// would be written by hand. It sits in front of whichever input the engine has
// (the window's mouse and touch, or the bot's scripted finger), so every build
// records the same way.
//
// Exact replay needs the same frames: the driver runs a recorded play at the fixed
// step of --fps (game and real time alike), and each point is written as a world
// point that maps back to the very same screen point. Presses that land on the
// window's overlays (the placeholder advert, the rating prompt) are not the game's
// input and are not recorded; while recording, the stand-in advert closes by
// itself after its showing time, as it does headless, so that the replay meets
// the same adverts at the same frames.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/backend/input_source.h"
#include "platform/core/math.h"

namespace mg {

class Engine;

// A recording's first words and its last line: a recording without that line
// was cut short (a crash, a full disk) and would replay to another state.
inline constexpr const char* kRecordingStart = "# Recorded play";
inline constexpr const char* kRecordingEnd = "# end of recording";
// True for a recording (the text starts as one) whose last line is not the end line.
bool recordingCutShort(const std::string& text);

class InputRecorder : public InputSource {
public:
    // `header` is written as comment lines at the top (the options to replay with).
    InputRecorder(Engine& engine, InputSource& inner, const std::string& path, const std::string& header);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    bool ok() const { return out_ != nullptr; }
    void poll(InputState& state) override;
    // Writes the frames still owed and closes the file; false when a write failed.
    bool finish();
    // Writes the frames still owed and flushes the file, which stays open (a page
    // that never ends its play hands out the recording so far).
    bool flush();

    // A world point (z 0) that the camera maps to exactly this screen point.
    static Vec3 worldOf(const Engine& engine, Vec2 screen);

private:
    void line(const char* text);
    void point(const char* verb, Vec2 screen);
    void flushFrames();
    void overwriteEnd();

    Engine& engine_;
    InputSource& inner_;
    std::FILE* out_ = nullptr;
    bool failed_ = false;
    uint64_t owed_ = 0; // frames run since the last written line
    bool held_ = false;
    Vec2 at_{};
    bool hasAt_ = false;
    long endAt_ = -1; // where the end line written by flush() starts
};

} // namespace mg
