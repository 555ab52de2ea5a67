#pragma once
#include <string>

#include "platform/core/behaviour.h"

namespace mg {
struct Animator;
class Engine;
} // namespace mg

namespace game {

// The opening logo: its three words grow one after another, the hat animation
// plays, and when the clip has finished the menu panel slides into view and the
// menu's entrance starts. Each step starts the next from the completion of its
// tween or clip.
class Logo : public mg::Behaviour {
    MG_CLASS(Logo)
public:
    // The scene's choice: start the chain at the first home start of the run. Later
    // visits open on the menu at once, the panel already in place.
    bool playAtLaunch = false;

    void start() override;

    void StartLogo();
    void ScaleZep();
    void ScaleBrannik();
    void AnimHat();
    // The hat animator's completed handler; the animator and clip are not needed.
    void LoadNextObject(mg::Animator& animator, const std::string& clip);

    void StartMenu();

    // Whether the chain has run in this process (for the skip on later visits).
    static inline bool playedThisRun = false;
    // From the first word until the menu has slid into view: the logo card lies
    // over the menu and takes every press.
    bool playing() const { return playing_; }
    static bool isPlaying(const mg::Engine& engine);

private:
    bool playing_ = false;
    void grow(const char* word, const char* next);
};

} // namespace game
