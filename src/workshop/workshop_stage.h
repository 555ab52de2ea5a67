#pragma once
// The workshop stage (scene 8): its controller is the behaviour `Bike` on the scene object "Bike".
//
// Thirteen parts hang in turn from the hoist's hook ("Hook", carried by the
// carriage "Stand"); the child steers each with the four direction buttons onto
// its place "BikeP" i, where it fits at once. Between parts the bike is fastened
// with a tool that the child drags onto a spot (DragBike): the wrench once, the
// drill three times, the hammer five times. Every step follows the one before
// through tween completions delivered to "Bike", so the stage is a chain:
//   set-up -> panel in -> carriage in -> buttons on -> fit -> hook up -> park
//   -> AgainM: next part, or a tool step ending in nextTool, or the end.
// GameManager::index is the part being fitted (14 once all are on).
#include <string>
#include <vector>

#include "platform/core/routine.h"
#include "shell/hint_source.h"
#include "shell/required_object.h"
#include "shell/pad_stage.h"
#include "shell/stage.h"

namespace mg {
class SceneObject;
}

namespace game {

class GameManager;

class Bike : public PadStage, public HintSource {
    MG_CLASS(Bike)
public:
    // The hoist: the hook rides the carriage "Stand".
    Bike() : PadStage({"Hook", "Stand"}) {}
    static constexpr int kParts = 13;
    // Half the side of the square a part must reach around its place.
    static constexpr float kFitTolerance = 0.2f;

    // The bike's own sprite of each part, in part order (element i - 1 shows part i).
    std::vector<std::string> Biker;

    void start() override;
    // The fit check, while GameManager::Items is set.
    void update() override;

    // The cycle of one part.
    void ControllM();
    void btnsAl();
    void FirstStandBack();
    void AgainM();
    void nextTool();
    void NextBtn();
    void NextScene();
    void ChangeSprite(const std::string& Name, const std::string& ChangeName);

    // The hold-to-move buttons (PadStage), which pause and switch only while the
    // stage has them on.
    void Stop1s() override;
    void Stop2s() override;
    void disableB() override;
    void enableB() override;
    bool buttonsOn() const { return buttonsOn_; }
    void downArrow(float pX, float pY);

    // Tool steps: enable callbacks, step handlers, arrival callbacks.
    void Tool1AL();
    void Tool2AL();
    void Tool21AL();
    void Tool3AL();
    void Tool4AL();
    void Tool5AL();
    void Tool6AL();
    void Tool7AL();
    void Tool8AL();
    void Wranch1Btn();
    void Drill1Btn();
    void Drill2Btn();
    void Drill3Btn();
    void Hammer1Btn();
    void Hammer2Btn();
    void Hammer3Btn();
    void Hammer4Btn();
    void Hammer5Btn();
    void Wranch1D();
    void Drill1D();
    void Drill2D();
    void Drill3D();
    void Hammer1D();
    void Hammer2D();
    void Hammer3D();
    void Hammer4D();
    void Hammer5D();

    // Tool actions, started by DragBike at the lock-in, and their steps.
    void WranchW();
    void DrillW();
    void Hammer();
    void wranch1BM();
    void hFf1s();
    void hFf2s();
    void hFf3s();
    void hFf1B();
    void FirstWranchSet() { WranchW(); }
    void SecondWranchSet() { WranchW(); }
    void FirstDrillSet() { DrillW(); }
    void SecondDrillSet() { DrillW(); }
    void ThirdDrillSet() { DrillW(); }
    void FirstHammerSet() { Hammer(); }
    void SecondHammerSet() { Hammer(); }
    void ThirdHammerSet() { Hammer(); }
    void FourHammerSet() { Hammer(); }
    void FiveHammerSet() { Hammer(); }

    // While a part hangs and the buttons are on: hold the button that brings it
    // nearer its place (across first, then up or down); a tool button to tap once
    // it has slid in; the tool to drag onto its spot; the next button at the end.
    // Nothing while the hoist, a tool or a button moves by itself.
    std::optional<Hint> hint() const override;

    static const std::vector<RequiredObject>& requiredObjects();

private:
    int outlineOrder_ = 0; // the asked-for outline's own sorting order
    enum class Tool { Wranch, Drill, Hammer };
    struct ToolInfo {
        const char* object;
        const char* button;
        // the scene's points: where it comes to work, where the arrow then
        // points, where it goes when its work is done
        const char* rest;
        const char* arrow;
        const char* leave;
    };
    static const ToolInfo& info(Tool tool);

    mg::Routine box1Set();
    mg::Routine wranchStp();
    mg::Routine stopTool();
    void hang(int part);
    void standToWork(const char* onComplete);
    void slideToolButtonIn(const char* button, const char* onComplete);
    // Slides in the tool button of the step that comes before part `index`; false
    // when none does (parts 1 to 3 and 6).
    bool toolStepBefore(int index);
    static bool isToolIndex(int index);
    // Part i as a fit leaves it: on the bike, hidden, its place shown.
    void fitted(int i);
    void enableToolButton(const char* button, const char* touchUp);
    void toolStep(Tool tool, const char* arrival);
    void toolArrived(Tool tool, bool GameManager::*stepFlag);
    void leave(Tool tool, mg::EaseCurve curve);
    void strike(float toZ, float delay, mg::EaseCurve curve, const char* then, bool sound);
    mg::SceneObject* part(const char* prefix, int i) const;
    void setAlpha(mg::SceneObject* o, float alpha) const;

    bool buttonsOn_ = false;
    bool toolFirst_ = false; // a visit resumed where a tool step comes before the part
};

} // namespace game
