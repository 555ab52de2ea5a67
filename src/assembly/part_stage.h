#pragma once
// A stage in which the child drags parts onto their places: the pattern that the
// tyre, engine and parts stages share, described by data. When the scene starts
// the stage hides the outlines; after a short wait it makes the parts draggable
// (every part at once, or one at a time in number order); when the placed parts
// are all there it slides the next button in, once per visit.
//
// A new stage is its data and a few lines (see back_tyre.h and .cpp):
//
//   // bolts.h
//   class Bolts : public PartStage {
//       MG_CLASS(Bolts)
//       Bolts();
//   public:
//       bool FirstBolt = false; // true until the next button has slid in
//       static const PartStageSpec kSpec;
//   };
//   // bolts.cpp: the bolts are placed by a snap member DragBolt (see drag_snap.h)
//   const PartStageSpec Bolts::kSpec = PartStage::snapping<DragBolt>({.nextScene = SceneRegistry::Home});
//   Bolts::Bolts() : PartStage(kSpec, &FirstBolt) {}
//   MG_BEHAVIOUR(Bolts) { PartStage::describe<Bolts>(info).field<&Bolts::FirstBolt>("FirstBolt"); }
//
//   // or loose parts found by tag, with another drag behaviour and a pulse:
//   const PartStageSpec kLoose{.partsTag = "Parts", .count = 19, .placedParent = "P",
//                              .addDrag = &PartStage::addDrag<Drag>, .effect = PartEffect::Pulse,
//                              .armDelay = 1, .nextRest = {3.87f, -0.78f, 0}, .nextScene = ...};
//
// The controller keeps its own editor flag ("true until the next button has slid
// in", FirstTyre in the tyre stages) and hands its address to PartStage. A stage
// that overrides start or update (to run a loading gate, say) calls PartStage's
// own first or after, as it needs.
#include <vector>

#include "assembly/drag_snap.h"
#include "assembly/next_button_slide.h"
#include "platform/core/class_info.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/scene_object.h"
#include "shell/hint_source.h"
#include "shell/required_object.h"
#include "shell/stage.h"

namespace game {

// What a part gets with its drag behaviour (the drag member re-adds it on put-back).
enum class PartEffect { None, Wobble, Pulse }; // none, ButtonEffect, ScaleBtnEffect

struct PartStageSpec {
    // The parts: prefix + 1 to prefix + count ("TBPart1" ...); with no prefix,
    // every object tagged partsTag at the moment they become draggable.
    const char* parts = nullptr;
    const char* partsTag = nullptr;
    // Their outlines, prefix + the part's number, hidden when the scene starts;
    // nullptr: the stage has none.
    const char* outlines = nullptr;
    int count = 0;
    // The stage is done when this object holds exactly count children (the drag
    // member puts placed parts there). nullptr: the stage is told, by advance().
    const char* placedParent = nullptr;
    void (*addDrag)(mg::SceneObject&) = nullptr;
    PartEffect effect = PartEffect::None;
    // Only part *current() is draggable; advance() moves on to the next. The
    // counter lives in the game state, so it is reached through this function,
    // and it is set to 1 when the scene starts.
    int* (*current)() = nullptr;
    float armDelay = 0.5f; // seconds from the scene start to the first draggable part
    // The next button "NextBtn" slides to its rest (the scene's point "NextRest")
    // this long after the stage is done.
    float nextDelay = 0;
    bool askRating = false;  // ask the rating prompt to show when the stage is done
    bool countRating = false; // NextScene counts one rating event
    int nextScene = 0;
    // The stage's spoken line (a clip), said when its first part can be moved.
    const char* voice = nullptr;
    // Loose parts (partsTag) all go to this object; the hint points there.
    const char* dropTarget = nullptr;
    // One-at-a-time stages: the audio source that answers a press on a part whose
    // turn has not come, with the shake (nullptr: the shake alone).
    const char* notYet = nullptr;
};

class PartStage : public Stage, public HintSource {
public:
    // One-at-a-time stages: the parts whose turn has not come are drawn faded at
    // this alpha, so the one to move stands out; each is drawn in full from the
    // moment it can be moved.
    static constexpr float kWaitingAlpha = 0.45f;

    void start() override;
    void update() override;
    // The next part to move onto its outline (the lowest-numbered one that can be
    // moved now), then the next button once it has slid in; nothing in between.
    std::optional<Hint> hint() const override;
    // The next button's action: on to spec.nextScene.
    void NextScene();

    // What a stage of this data finds by name, for the scene-file check.
    static std::vector<RequiredObject> requiredObjects(const PartStageSpec& spec);

    // Registers NextScene and home; the controller adds its own fields after.
    template <class C> static mg::ClassInfo& describe(mg::ClassInfo& info) {
        return info.message<&C::NextScene>("NextScene").template message<&C::home>("home");
    }
    template <class D> static void addDrag(mg::SceneObject& part);
    // A stage of a snap member D: the parts, outlines, count, counted parent and
    // effect come from D::kTarget, the rest from `rest`.
    template <class D> static PartStageSpec snapping(PartStageSpec rest);

protected:
    // waiting: the controller's flag, true from the scene start until the next
    // button has slid in; may be nullptr.
    explicit PartStage(const PartStageSpec& spec, bool* waiting = nullptr)
        : spec_(spec), waiting_(waiting ? waiting : &ownWaiting_) {}

    // One-at-a-time stages: the current part is placed; the next one becomes
    // draggable, or after the last the stage is done.
    void advance();
    // One-at-a-time stages, every frame: a press on a part whose turn has not come
    // answers with a little head-shake and a soft sound, so the child sees it is
    // not that one yet.
    void answerWaitingPress();

private:
    mg::Routine box1Set();
    void makeDraggable(mg::SceneObject& part);
    void done();

    const PartStageSpec& spec_;
    bool ownWaiting_ = false;
    bool* waiting_;
};

template <class D> void PartStage::addDrag(mg::SceneObject& part) {
    part.add<D>();
}

template <class D> PartStageSpec PartStage::snapping(PartStageSpec rest) {
    const SnapTarget& t = D::kTarget;
    rest.parts = t.part;
    rest.outlines = t.outline;
    rest.count = t.count;
    rest.placedParent = t.lockParent;
    rest.addDrag = &addDrag<D>;
    rest.effect = t.wobbles ? PartEffect::Wobble : PartEffect::None;
    return rest;
}

} // namespace game
