#pragma once
// The loading panel that four stages open behind. The controller keeps the six
// editor fields (isOk, Obj, bar, loadingad, loading, nextBtn) and runs the gate's
// three steps from its own start, update and nextbtn:
//
//   class SelectionS : public Stage {
//       ...
//       bool isOk = false;
//       mg::ObjectRef Obj, bar, loadingad, loading, nextBtn;
//       void start() override { gate_.open(); ... }
//       void update() override { gate_.progress(); }
//       void nextbtn() { gate_.close(); }
//       LoadingGate gate_{*this, isOk, Obj, bar, loadingad, loading, nextBtn};
//   };
//   MG_BEHAVIOUR(SelectionS) { LoadingGate::describe<SelectionS>(info); ... }
//
// Guarantees: the bar grows by the frame's delta while it is at most 3.76 wide and
// the gate completes on the following frame, exactly once; the next button (a
// child of the panel, so hiding the panel hides it) is shown only then; closing
// acts once, on the first press after completion, so a second press cannot
// re-run the stage's own closing steps.
#include <functional>

#include "platform/core/behaviour.h"
#include "platform/core/class_info.h"
#include "platform/core/object_ref.h"
#include "shell/hint_source.h"

namespace mg {
class Engine;
}

namespace game {

// Where the four users of the gate differ.
struct LoadingGateOptions {
    bool multiTouchOff = false;      // switch multi-touch off before opening
    bool hideBannerWhenFull = false; // hide the banner as soon as the bar is full
    bool hideBannerOnClose = true;   // hide the banner when the next button is pressed
};

class LoadingGate {
public:
    using Options = LoadingGateOptions;
    enum class State { NotStarted, Filling, Completed, Closed };

    static constexpr float kFullWidth = 3.76f;
    static constexpr float kHeight = 0.25f;

    LoadingGate(mg::Behaviour& owner, bool& isOk, mg::ObjectRef& Obj, mg::ObjectRef& bar, mg::ObjectRef& loadingad,
                mg::ObjectRef& loading, mg::ObjectRef& nextBtn, Options options = {})
        : owner_(owner), isOk_(isOk), Obj_(Obj), bar_(bar), loadingad_(loadingad), loading_(loading),
          nextBtn_(nextBtn), options_(options) {}

    // Registers the six editor fields and the nextbtn action of a gated controller.
    template <class C> static void describe(mg::ClassInfo& info) {
        info.field<&C::isOk>("isOk")
            .template field<&C::Obj>("Obj")
            .template field<&C::bar>("bar")
            .template field<&C::loadingad>("loadingad")
            .template field<&C::loading>("loading")
            .template field<&C::nextBtn>("nextBtn")
            .template message<&C::nextbtn>("nextbtn");
    }

    // Shows the panel and the banner, resets the bar, picks the caption.
    void open();
    // Runs while filling; true in the frame the gate completes. After that, every
    // frame: the caption that announced the advert goes once the advert has
    // closed, or at once when none was shown.
    bool progress();
    // The next button's action. The stage's own steps run after the banner (when
    // this gate hides it on close) and before the panel is hidden. False, and
    // nothing done, unless this is the first press after completion.
    bool close(const std::function<void()>& stageSteps = {});

    State state() const { return state_; }
    // Until it closes the panel stands in front of the stage: the stage's own
    // hints wait. While the bar fills there is nothing to do; then the next button.
    bool blocks() const { return state_ != State::Closed; }
    std::optional<Hint> hint() const;

private:
    mg::Engine& engine() const { return owner_.engine(); }

    mg::Behaviour& owner_;
    bool& isOk_;
    mg::ObjectRef& Obj_;
    mg::ObjectRef& bar_;
    mg::ObjectRef& loadingad_;
    mg::ObjectRef& loading_;
    mg::ObjectRef& nextBtn_;
    Options options_;
    State state_ = State::NotStarted;
    bool adCaptionUp_ = false; // loadingad is shown and waits for the advert to close
};

} // namespace game
