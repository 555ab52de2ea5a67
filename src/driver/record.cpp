#include "driver/record.h"

#include <algorithm>
#include <cmath>
#include <unistd.h>

#include "driver/script.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace mg {

InputRecorder::InputRecorder(Engine& engine, InputSource& inner, const std::string& path, const std::string& header)
    : engine_(engine), inner_(inner), out_(std::fopen(path.c_str(), "w")) {
    if (!out_) return;
    std::fprintf(out_, "# Recorded play: replay with the same options, headless:\n# %s\n", header.c_str());
}

InputRecorder::~InputRecorder() { finish(); }

bool InputRecorder::finish() {
    if (!out_) return !failed_;
    flushFrames();
    line(kRecordingEnd);
    if (std::fclose(out_) != 0) failed_ = true;
    out_ = nullptr;
    return !failed_;
}

bool InputRecorder::flush() {
    if (!out_) return !failed_;
    flushFrames();
    // The recording so far ends as a whole one does; the next line goes over the
    // end line, where the file allows it.
    overwriteEnd();
    long at = std::ftell(out_);
    line(kRecordingEnd);
    if (std::fflush(out_) != 0) failed_ = true;
    endAt_ = at;
    return !failed_;
}

void InputRecorder::overwriteEnd() {
    if (endAt_ < 0) return;
    if (std::fseek(out_, endAt_, SEEK_SET) != 0 || ::ftruncate(::fileno(out_), endAt_) != 0) failed_ = true;
    endAt_ = -1;
}

void InputRecorder::line(const char* text) {
    if (!out_) return;
    overwriteEnd();
    if (std::fprintf(out_, "%s\n", text) < 0) failed_ = true;
}

// A long idle spell in runs the script reader takes.
void InputRecorder::flushFrames() {
    while (owed_ > 0) {
        uint64_t n = std::min<uint64_t>(owed_, static_cast<uint64_t>(kMaxRunFrames));
        char buf[48];
        std::snprintf(buf, sizeof buf, "frames %llu", static_cast<unsigned long long>(n));
        line(buf);
        owed_ -= n;
    }
}

bool recordingCutShort(const std::string& text) {
    if (text.rfind(kRecordingStart, 0) != 0) return false; // not a recording
    size_t end = text.find_last_not_of(" \t\r\n");
    size_t from = text.rfind('\n', end);
    from = from == std::string::npos ? 0 : from + 1;
    return text.compare(from, end + 1 - from, kRecordingEnd) != 0;
}

Vec3 InputRecorder::worldOf(const Engine& engine, Vec2 screen) {
    Vec3 w = engine.screenToWorld(screen);
    w.z = 0;
    auto error = [&](const Vec3& p) {
        Vec2 s = engine.worldToScreen(p);
        return std::fabs(s.x - screen.x) + std::fabs(s.y - screen.y);
    };
    // The shortest decimals that map back exactly, for a file a person can read.
    for (int digits = 4; digits <= 9; ++digits) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.*g %.*g", digits, static_cast<double>(w.x), digits, static_cast<double>(w.y));
        Vec3 p{};
        if (std::sscanf(buf, "%f %f", &p.x, &p.y) == 2 && error(p) == 0) return p;
    }
    // Rounding can land a float or two beside the preimage: look at the neighbours.
    Vec3 best = w;
    float bestError = error(w);
    for (int dx = -4; dx <= 4 && bestError > 0; ++dx)
        for (int dy = -4; dy <= 4 && bestError > 0; ++dy) {
            Vec3 p = w;
            for (int i = 0; i < std::abs(dx); ++i) p.x = std::nextafter(p.x, dx < 0 ? -INFINITY : INFINITY);
            for (int i = 0; i < std::abs(dy); ++i) p.y = std::nextafter(p.y, dy < 0 ? -INFINITY : INFINITY);
            if (float e = error(p); e < bestError) {
                best = p;
                bestError = e;
            }
        }
    return best;
}

void InputRecorder::point(const char* verb, Vec2 screen) {
    // A finger presses inside the view only (a script refuses a press outside it);
    // a mouse pressed on the letterbox bars is taken at the nearest edge.
    if (verb[0] == 'd') {
        float maxX = std::nextafter(static_cast<float>(engine_.screenWidth()), 0.0f);
        float maxY = std::nextafter(static_cast<float>(engine_.screenHeight()), 0.0f);
        screen.x = std::fmin(std::fmax(screen.x, 0.0f), maxX);
        screen.y = std::fmin(std::fmax(screen.y, 0.0f), maxY);
    }
    Vec3 w = worldOf(engine_, screen);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s %.9g %.9g", verb, static_cast<double>(w.x), static_cast<double>(w.y));
    line(buf);
    at_ = screen;
    hasAt_ = true;
}

void InputRecorder::poll(InputState& st) {
    inner_.poll(st);
    bool events = st.pressed || st.released || st.back || (hasAt_ ? (st.pointer.x != at_.x || st.pointer.y != at_.y) : st.held);
    if (events) {
        flushFrames();
        auto moveTo = [&](Vec2 p) {
            if (!hasAt_ || p.x != at_.x || p.y != at_.y) point("move", p);
        };
        if (st.pressed) {
            if (held_) line("up"); // lifted and pressed again within the frame
            point("down", st.pressPosition);
            moveTo(st.pointer);
            if (st.released && !st.held) line("up");
        } else {
            moveTo(st.pointer);
            if (st.released) line("up");
        }
        if (st.back) line("back");
    }
    held_ = st.held;
    ++owed_;
}

} // namespace mg
