#include "repair/repair.h"

#include "assembly/reward_burst.h"
#include "effects/guide_arrow.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shell/scene_registry.h"
#include "shell/scene_requirements.h"
#include "shell/vorn_button.h"

namespace game {

MG_BEHAVIOUR(Repair) {
    info.message<&Repair::NextScene>("NextScene").message<&Repair::home>("home");
    info.message<&Repair::Hook1Pick>("Hook1Pick")
        .message<&Repair::Hoock1Down>("Hoock1Down")
        .message<&Repair::Hoock2Down>("Hoock2Down")
        .message<&Repair::Hoock3Down>("Hoock3Down")
        .message<&Repair::Hoock4Down>("Hoock4Down")
        .message<&Repair::Hoock5Down>("Hoock5Down")
        .message<&Repair::Table1M>("Table1M")
        .message<&Repair::Table2M>("Table2M")
        .message<&Repair::Table3M>("Table3M");
    info.message<&Repair::Table1Al>("Table1Al")
        .message<&Repair::SecondHookAl>("SecondHookAl")
        .message<&Repair::Hook2ndAl>("Hook2ndAl")
        .message<&Repair::Table2Al>("Table2Al")
        .message<&Repair::ThirdHookAl>("ThirdHookAl")
        .message<&Repair::Hook3rdAl>("Hook3rdAl")
        .message<&Repair::Table3Al>("Table3Al")
        .message<&Repair::FourHookAl>("FourHookAl");
    info.message<&Repair::Bike1Child>("Bike1Child")
        .message<&Repair::FirstMove>("FirstMove")
        .message<&Repair::Hook2Back>("Hook2Back")
        .message<&Repair::Bike2Child>("Bike2Child")
        .message<&Repair::SecondMove>("SecondMove")
        .message<&Repair::Bike3Child>("Bike3Child")
        .message<&Repair::Bike4Child>("Bike4Child")
        .message<&Repair::ThirdMove>("ThirdMove")
        .message<&Repair::Bike6Child>("Bike6Child")
        .message<&Repair::NextBtn>("NextBtn");
}

const std::vector<RequiredObject>& Repair::requiredObjects() {
    static const std::vector<RequiredObject> list = [] {
        std::vector<RequiredObject> l;
        l.push_back({"Repair", RequiredObject::Any, "Repair"});
        l.push_back({"Hook", RequiredObject::Sprite | RequiredObject::Collider | RequiredObject::Button});
        RequiredObject::numbered(l, "Bike", 1, 3, RequiredObject::Sprite);
        l.push_back({"Repairing"});
        RequiredObject::numbered(l, "Table", 1, 3,
                                 RequiredObject::Sprite | RequiredObject::Collider | RequiredObject::Button);
        l.push_back({"VornCamera", RequiredObject::Camera});
        l.push_back({"Arrow", RequiredObject::Sprite});
        l.push_back({"NextBtn", RequiredObject::Button});
        RequiredObject::rewardObjects(l);
        return l;
    }();
    return list;
}

void Repair::start() {
    for (const char* button : {"Table1", "Table2", "Table3", "Hook"}) setButton(button, false);
    startRoutine(hookBtnAL());
}

mg::Routine Repair::hookBtnAL() {
    co_await mg::waitSeconds(0.5);
    downArrow(-1.331103f, 1.717881f);
    setButton("Hook", true);
}

std::optional<Hint> Repair::hint() const {
    for (const char* name : {"Hook", "Table1", "Table2", "Table3"}) {
        const mg::SceneObject* o = find(name);
        const VornButton* b = o ? o->get<VornButton>() : nullptr;
        if (b && b->enabled()) return tapWhenStill(o, std::nullopt, "VoiceRepair");
    }
    return tapWhenStill(find("NextBtn"));
}

void Repair::NextScene() { load(SceneRegistry::PartsCollect); }

void Repair::downArrow(float pX, float pY) { GuideArrow::pointDown(engine(), pX, pY); }

void Repair::setButton(const char* name, bool on) {
    if (mg::SceneObject* o = find(name))
        if (VornButton* b = o->get<VornButton>()) b->setEnabled(on);
}

void Repair::playerStep(const char* button) {
    GuideArrow::hide(engine());
    setButton(button, false);
}

void Repair::prompt(float pX, float pY, const char* button, const char* hookMessage) {
    downArrow(pX, pY);
    setButton(button, true);
    if (!hookMessage) return;
    // Rewritten together with the switch-on, so a press always runs the step the
    // arrow prompts for.
    if (mg::SceneObject* hook = find("Hook"))
        if (VornButton* b = hook->get<VornButton>()) b->TouchDown = hookMessage;
}

void Repair::reparent(const char* bike, const char* parent) {
    mg::SceneObject* b = find(bike);
    mg::SceneObject* p = find(parent);
    if (b && p) b->setParent(p);
}

void Repair::move(const char* name, float x, float y, float seconds, const char* then) {
    mg::SceneObject* o = find(name);
    if (!o) return;
    mg::TweenRequest request{.target = o,
                             .kind = mg::TweenKind::Move,
                             .x = x,
                             .y = y,
                             .duration = seconds,
                             .curve = mg::EaseCurve::Linear,
                             .space = mg::Space::Local};
    if (then) {
        request.onComplete = mg::MessageId(then);
        request.onCompleteTarget = &object();
    }
    engine().tweens().start(request);
}

// The chain, in the order it runs.

void Repair::Hook1Pick() {
    playerStep("Hook");
    move("Hook", 2.419701f, 2.416052f, 1, "Bike1Child");
}

void Repair::Bike1Child() {
    reparent("Bike3", "Hook");
    move("Hook", 3.915911f, 3.057285f, 1, "FirstMove");
}

void Repair::FirstMove() { move("Hook", 6.54f, 3.057285f, 2, "Table1Al"); }

void Repair::Table1Al() { prompt(1.197473f, -1.695856f, "Table1"); }

void Repair::Table1M() {
    playerStep("Table1");
    move("Table1", 1.303875f, -2.238925f, 2, "SecondHookAl");
}

void Repair::SecondHookAl() { prompt(1.515311f, 1.455882f, "Hook", "Hoock1Down"); }

void Repair::Hoock1Down() {
    playerStep("Hook");
    move("Hook", 6.54f, 1.99f, 1, "Hook2Back");
}

void Repair::Hook2Back() {
    RewardBurst::play(engine());
    reparent("Bike3", "Repairing");
    move("Hook", 3.734386f, 3.383264f, 1, "Hook2ndAl");
}

void Repair::Hook2ndAl() { prompt(-1.331103f, 1.717881f, "Hook", "Hoock2Down"); }

void Repair::Hoock2Down() {
    playerStep("Hook");
    move("Hook", 2.264779f, 2.486231f, 1, "Bike2Child");
}

void Repair::Bike2Child() {
    reparent("Bike2", "Hook");
    move("Hook", 3.679364f, 3.4276f, 1, "SecondMove");
}

void Repair::SecondMove() {
    move("VornCamera", 4.58f, 0, 1);
    move("Hook", 10.98699f, 3.192406f, 2, "Table2Al");
}

void Repair::Table2Al() { prompt(6.29f, -1.695856f, "Table2"); }

void Repair::Table2M() {
    playerStep("Table2");
    move("Table2", 6.2f, -2.238925f, 2, "ThirdHookAl");
}

void Repair::ThirdHookAl() { prompt(5.975294f, 1.557579f, "Hook", "Hoock3Down"); }

void Repair::Hoock3Down() {
    playerStep("Hook");
    move("Hook", 10.98699f, 2.12f, 1, "Bike3Child");
}

void Repair::Bike3Child() {
    RewardBurst::play(engine());
    reparent("Bike2", "Repairing");
    move("VornCamera", 0, 0, 1);
    move("Hook", 3.734386f, 3.383264f, 1, "Hook3rdAl");
}

void Repair::Hook3rdAl() { prompt(-1.331103f, 1.717881f, "Hook", "Hoock4Down"); }

void Repair::Hoock4Down() {
    playerStep("Hook");
    move("Hook", 2.264779f, 2.486231f, 1, "Bike4Child");
}

void Repair::Bike4Child() {
    reparent("Bike1", "Hook");
    move("Hook", 3.679364f, 3.4276f, 1, "ThirdMove");
}

void Repair::ThirdMove() {
    move("VornCamera", 9.52f, 0, 1);
    move("Hook", 16.02564f, 3.440521f, 1, "Table3Al");
}

void Repair::Table3Al() { prompt(11.14f, -1.695856f, "Table3"); }

void Repair::Table3M() {
    playerStep("Table3");
    move("Table3", 11.13f, -2.238925f, 2, "FourHookAl");
}

void Repair::FourHookAl() { prompt(11.01741f, 1.705387f, "Hook", "Hoock5Down"); }

void Repair::Hoock5Down() {
    playerStep("Hook");
    move("Hook", 16.04487f, 2.190842f, 1, "Bike6Child");
}

void Repair::Bike6Child() {
    RewardBurst::play(engine());
    reparent("Bike1", "Repairing");
    move("Hook", 16.02564f, 3.440521f, 1, "NextBtn");
}

void Repair::NextBtn() {
    RewardBurst::play(engine());
    if (mg::SceneObject* next = find("NextBtn"))
        engine().tweens().start({.target = next,
                                 .kind = mg::TweenKind::Move,
                                 .x = 12.88f,
                                 .y = -1.49251f,
                                 .duration = 1.0f,
                                 .curve = mg::EaseCurve::OutElastic});
}

namespace {
StageRegistration registeredRepair(SceneRegistry::Repair, "Repair",
    [] { return std::vector<RequiredObject>(Repair::requiredObjects()); });
} // namespace

} // namespace game
