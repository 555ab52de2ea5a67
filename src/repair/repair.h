#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "shell/hint_source.h"
#include "shell/required_object.h"
#include "shell/stage.h"

namespace game {

// The repair bay: a crane hook carries the three bikes "Bike3", "Bike2", "Bike1"
// from the pick-up place onto the tables "Table1" to "Table3". The child drives
// each step with a touch (the hook to pick a bike up, the table to bring it
// under, the hook to lower the bike); the rest runs by itself as a chain of move
// completions. The stage keeps its progress nowhere but in the scene: the
// positions and parents of its objects and the hook button's touch-down message.
// Where things go is the scene's: its points Pick<n>, Lift<n>, Carry<n>, Down<n>,
// Back<n> (the hook, round n), TableUp<n>, View<n> (the camera), the arrow's
// RestArrow, TableArrow<n>, HookArrow<n>, and NextRest for the next button.
//
// Every step disables the button that started it, and only the prompt that
// follows the step's move enables the next one, so at any time at most one
// button acts and early or repeated touches do nothing.
class Repair : public Stage, public HintSource {
    MG_CLASS(Repair)
public:
    void start() override;

    void NextScene();
    // Shows the guide arrow at `at`, pointing down.
    void downArrow(mg::Vec3 at);

    // Player steps, bound to the hook's touch-down message and to the tables.
    void Hook1Pick();
    void Hoock1Down();
    void Hoock2Down();
    void Hoock3Down();
    void Hoock4Down();
    void Hoock5Down();
    void Table1M();
    void Table2M();
    void Table3M();

    // Prompts: point the arrow and switch the next button on.
    void Table1Al();
    void SecondHookAl();
    void Hook2ndAl();
    void Table2Al();
    void ThirdHookAl();
    void Hook3rdAl();
    void Table3Al();
    void FourHookAl();

    // Automatic moves.
    void Bike1Child();
    void FirstMove();
    void Hook2Back();
    void Bike2Child();
    void SecondMove();
    void Bike3Child();
    void Bike4Child();
    void ThirdMove();
    void Bike6Child();
    void NextBtn();

    // The one button that acts now (the hook or a table), then the next button
    // once it rests in view; nothing while the hook and the bikes move by themselves.
    std::optional<Hint> hint() const override;

    static const std::vector<RequiredObject>& requiredObjects();

private:
    mg::Routine hookBtnAL();

    // The phases of round 0 to 2 (see kRounds in repair.cpp), in the order they run.
    void pick(int round);
    void lift(int round);
    void carry(int round);
    void tableAl(int round);
    void raise(int round);
    void hookAl(int round);
    void lower(int round);
    void setDown(int round);
    void nextRound(int round);

    // A player step: hide the arrow and switch off the button just touched.
    void playerStep(const char* button);
    // A prompt: point the arrow at the scene's point and switch the button on;
    // for the hook, with the touch-down message of its next step.
    void prompt(const std::string& point, const char* button, const char* hookMessage = nullptr);
    void setButton(const char* name, bool on);
    void reparent(const char* bike, const char* parent);
    // A bike set down on its table is mended: its picture "Damaged<x>" becomes
    // "Repaired<x>" of the same collection; any other picture stays.
    void mend(const char* bike);
    // A linear move in the object's local space to the scene's point over the given seconds.
    void move(const char* name, const std::string& point, float seconds, const char* then = nullptr);
};

} // namespace game
