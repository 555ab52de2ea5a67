/*
 * Carries out parsed script commands one at a time on a running engine. Time and pointer commands
 * go through the bot, while dumps and messages use the engine the bot holds. A command that cannot
 * run returns false with a message carrying its script line, and the helpers return false
 * themselves so that a failure can be written as `attempt || fail(...)`.
 */
#include "driver/script_runner.h"

#include <cstdio>

#include "driver/dump.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"

namespace mg {

void ScriptRunner::frames(long long n) {
    bot_.advance(n);
}

void ScriptRunner::seconds(double s) {
    // The target is fixed once, so rounding does not pile up over the frames. The small slack
    // spares an extra frame when the summed steps land a hair short: thirty steps of 1/60 may add
    // up to slightly less than 0.5. The loop also stops early if the bot's run has ended.
    double until = bot_.engine.time() + s;
    while (!bot_.ended() && bot_.engine.time() + 1e-9 < until) bot_.advance(1);
}

bool ScriptRunner::fail(const ScriptCommand& c, const std::string& why, std::string& error) const {
    error = "script line " + std::to_string(c.line) + ": " + why;
    return false;
}

bool ScriptRunner::outsideView(const ScriptCommand& c, const std::string& what, const Vec3& at,
                               std::string& error) const {
    char where[64];
    std::snprintf(where, sizeof where, "(%g, %g)", at.x, at.y);
    return fail(c, what + " at " + where + " is outside the view: a finger cannot press there", error);
}

bool ScriptRunner::run(const ScriptCommand& c, std::string& error) {
    using K = ScriptCommand::Kind;
    Engine& engine = bot_.engine;
    // On a null result the message is already set, so callers just return false.
    auto object = [&](const std::string& name) -> SceneObject* {
        SceneObject* o = engine.find(name);
        if (!o) fail(c, "no object named \"" + name + "\" in scene " + std::to_string(engine.sceneIndex()), error);
        return o;
    };
    switch (c.kind) {
    case K::Frames: frames(c.count); return true;
    case K::Seconds: seconds(c.seconds); return true;
    case K::Down: {
        Vec3 at{c.x, c.y, 0};
        return bot_.pressAt(at, c.finger) || outsideView(c, "the press", at, error);
    }
    // Unlike a press, a move reports no failure, so a finger already down may be sent beyond the
    // view.
    case K::Move: bot_.moveTo({c.x, c.y, 0}, c.finger); return true;
    case K::Up: bot_.release(c.finger); return true;
    case K::Back: bot_.input.back(); return true;
    case K::Tap: {
        SceneObject* o = object(c.name);
        if (!o) return false;
        // The position in the message is read after the attempt has failed, so it is where the
        // object stands then, not where it stood when the command began.
        return bot_.finish(bot_.tap(*o)) || outsideView(c, "\"" + c.name + "\"", o->position(), error);
    }
    case K::Drag: {
        SceneObject* o = object(c.name);
        if (!o) return false;
        // The parser holds the steps to 10,000,000, so the cast to int loses nothing.
        return bot_.finish(bot_.drag(*o, {c.x, c.y, 0}, static_cast<int>(c.count))) ||
               outsideView(c, "\"" + c.name + "\"", o->position(), error);
    }
    case K::Dump:
        return writeDump(engine, c.name) || fail(c, "cannot write " + c.name, error);
    case K::Send: {
        SceneObject* o = object(c.name);
        if (!o) return false;
        MessageArg arg;
        switch (c.arg) {
        case ScriptCommand::Arg::None: break;
        case ScriptCommand::Arg::Int: arg = MessageArg::ofInt(c.argInt); break;
        case ScriptCommand::Arg::Float: arg = MessageArg::ofFloat(c.argFloat); break;
        case ScriptCommand::Arg::Object:
            // Looked up now and not while parsing, so the object may be one that earlier commands
            // brought into being.
            if (SceneObject* target = engine.find(c.argObject)) arg = MessageArg::ofObject(target);
            else return fail(c, "argument \"" + c.argObject + "\" is no number and no object", error);
            break;
        }
        // Success means that the message was handed over; whether the object reacted to it is not
        // checked.
        engine.send(*o, MessageId(c.message), arg);
        return true;
    }
    }
    return true;
}

} // namespace mg
