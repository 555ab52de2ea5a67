/*
 * Runs three rounds in which a hook fetches a bike, carries it over a table, waits for the table
 * to rise, sets the bike down and goes back. Each phase method takes a round index and reads its
 * names from kRounds; the message methods near the end bind phase to index. A move's completion
 * message starts the next phase, and three times a round the chain waits for a press: hook, table,
 * hook. No phase variable exists: progress lives in the running tween, the enabled button and the
 * message held by the hook's button.
 */
#include "repair/repair.h"

#include <string>

#include "assembly/next_button_slide.h"
#include "assembly/reward_burst.h"
#include "effects/guide_arrow.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shell/scene_registry.h"
#include "shell/scene_requirements.h"
#include "shell/vorn_button.h"

namespace game {

namespace {

// The three rounds of the bay, alike but for their objects, points and the
// names their messages carry (kept as the scene and the chain use them). Each
// phase's move ends in the next phase's message.
struct Round {
    // Bikes 3, 2, 1 go to tables 1, 2, 3, so this number is not n.
    const char* bike;
    const char* table;
    int n;              // the number its points carry: Pick1, Lift1, ...
    float carrySeconds; // from the lift to the place over the table
    bool pans;          // the camera goes to View<n> as the hook carries the bike
    bool pansBack;      // and back to View1 as the hook returns
    // The messages of its phases, in order.
    const char* pick;    // a touch on the hook at rest: to the bike
    const char* lifted;  // the bike taken: up
    const char* carry;   // over the table
    const char* tableAl; // the arrow on the table
    const char* hookAl;  // the table up: the arrow on the hook
    const char* lower;   // a touch on the hook: down onto the table
    const char* setDown; // the bike left: the hook back
    const char* after;   // the hook back: the next round's prompt, or the next button
};

// Round 0 traced: Hook1Pick sends the hook to Pick1 in 1 s, Bike1Child to Lift1 in 1 s, FirstMove
// to Carry1 in 2 s, then Table1Al prompts, 4 s of motion after the touch. Digits in the names
// don't give the round: Hook2Back still belongs to round 0.
constexpr Round kRounds[] = {
    {"Bike3", "Table1", 1, 2, false, false, "Hook1Pick", "Bike1Child", "FirstMove", "Table1Al", "SecondHookAl",
     "Hoock1Down", "Hook2Back", "Hook2ndAl"},
    {"Bike2", "Table2", 2, 2, true, true, "Hoock2Down", "Bike2Child", "SecondMove", "Table2Al", "ThirdHookAl",
     "Hoock3Down", "Bike3Child", "Hook3rdAl"},
    {"Bike1", "Table3", 3, 1, true, false, "Hoock4Down", "Bike4Child", "ThirdMove", "Table3Al", "FourHookAl",
     "Hoock5Down", "Bike6Child", "NextBtn"},
};

std::string at(const char* kind, const Round& r) { return kind + std::to_string(r.n); }

} // namespace

// Every name in kRounds has to be registered here, since moves and the hook's button refer to
// phases by these strings alone. Table1M to Table3M are not in kRounds: prompt leaves the table
// buttons' messages as they are.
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
        RequiredObject::points(l, {"RestArrow", NextButtonSlide::kPoint, "View1"});
        for (const Round& r : kRounds)
            for (const char* kind : {"Pick", "Lift", "Carry", "TableArrow", "TableUp", "HookArrow", "Down", "Back"})
                l.push_back({at(kind, r), RequiredObject::Point});
        // Adds View2 and View3. View1 is listed by hand above because round 0 does not pan, yet
        // setDown sends the camera there.
        for (const Round& r : kRounds)
            if (r.pans) l.push_back({at("View", r), RequiredObject::Point});
        return l;
    }();
    return list;
}

void Repair::start() {
    for (const char* button : {"Table1", "Table2", "Table3", "Hook"}) setButton(button, false);
    startRoutine(hookBtnAL());
}

// Sets no message, unlike nextRound: the first touch runs whatever the hook's button already
// holds.
mg::Routine Repair::hookBtnAL() {
    co_await mg::waitSeconds(0.5);
    downArrow(engine().point("RestArrow"));
    setButton("Hook", true);
}

// The phases keep at most one of these four buttons on, so the first enabled one is the step now
// due. During a move none is on, and NextBtn is passed instead.
std::optional<Hint> Repair::hint() const {
    for (const char* name : {"Hook", "Table1", "Table2", "Table3"}) {
        const mg::SceneObject* o = find(name);
        const VornButton* b = o ? o->get<VornButton>() : nullptr;
        if (b && b->enabled()) return tapWhenStill(o, std::nullopt, "VoiceRepair");
    }
    return tapWhenStill(find("NextBtn"));
}

void Repair::NextScene() { load(SceneRegistry::PartsCollect); }

void Repair::downArrow(mg::Vec3 at) { GuideArrow::pointDown(engine(), at.x, at.y); }

void Repair::setButton(const char* name, bool on) {
    if (mg::SceneObject* o = find(name))
        if (VornButton* b = o->get<VornButton>()) b->setEnabled(on);
}

// The button goes off before the move starts, so a second press cannot run the phase again while
// the hook or table is under way.
void Repair::playerStep(const char* button) {
    GuideArrow::hide(engine());
    setButton(button, false);
}

// The hook's button serves two phases a round: hookAl(0) stores Hoock1Down, so the next press
// lowers the bike, and nextRound(0) stores Hoock2Down, so the one after fetches the next bike.
// Tables pass no message.
void Repair::prompt(const std::string& point, const char* button, const char* hookMessage) {
    downArrow(engine().point(point));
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

void Repair::mend(const char* bike) {
    static const std::string kDamaged = "Damaged";
    mg::SceneObject* b = find(bike);
    mg::Sprite* sprite = b ? b->sprite() : nullptr;
    // Searching back from position 0 tests the prefix only. DamagedX becomes RepairedX; a sprite
    // with any other name is left alone, so a repeated call changes nothing.
    if (!sprite || sprite->name.rfind(kDamaged, 0) != 0) return;
    sprite->setSprite("Repaired" + sprite->name.substr(kDamaged.size()));
}

// The chain advances through `then`: if the object isn't found no tween starts and the message
// never comes. Only x and y are requested, in the parent's frame.
void Repair::move(const char* name, const std::string& point, float seconds, const char* then) {
    mg::SceneObject* o = find(name);
    if (!o) return;
    const mg::Vec3 to = engine().point(point);
    mg::TweenRequest request{.target = o,
                             .kind = mg::TweenKind::Move,
                             .x = to.x,
                             .y = to.y,
                             .duration = seconds,
                             .curve = mg::EaseCurve::Linear,
                             .space = mg::Space::Local};
    if (then) {
        request.onComplete = mg::MessageId(then);
        request.onCompleteTarget = &object();
    }
    // Often reached from the completion of the same object's previous move; the service has
    // removed that tween by then, so this one replaces nothing.
    engine().tweens().start(request);
}

// A round's phases, in the order they run.

void Repair::pick(int round) {
    const Round& r = kRounds[round];
    playerStep("Hook");
    move("Hook", at("Pick", r), 1, r.lifted);
}

void Repair::lift(int round) {
    const Round& r = kRounds[round];
    reparent(r.bike, "Hook");
    move("Hook", at("Lift", r), 1, r.carry);
}

void Repair::carry(int round) {
    const Round& r = kRounds[round];
    // The camera's move carries no message; the hook's alone continues the chain. In round 1 the
    // camera takes 1 s and the hook 2 s, in round 2 both take 1 s.
    if (r.pans) move("VornCamera", at("View", r), 1);
    move("Hook", at("Carry", r), r.carrySeconds, r.tableAl);
}

void Repair::tableAl(int round) { prompt(at("TableArrow", kRounds[round]), kRounds[round].table); }

void Repair::raise(int round) {
    const Round& r = kRounds[round];
    playerStep(r.table);
    move(r.table, at("TableUp", r), 2, r.hookAl);
}

void Repair::hookAl(int round) { prompt(at("HookArrow", kRounds[round]), "Hook", kRounds[round].lower); }

void Repair::lower(int round) {
    const Round& r = kRounds[round];
    playerStep("Hook");
    move("Hook", at("Down", r), 1, r.setDown);
}

void Repair::setDown(int round) {
    const Round& r = kRounds[round];
    RewardBurst::play(engine());
    // The bike must leave the hook before the hook's move back, or it would be carried off the
    // table again.
    reparent(r.bike, "Repairing");
    mend(r.bike);
    if (r.pansBack) move("VornCamera", "View1", 1);
    move("Hook", at("Back", r), 1, r.after);
}

// Valid for rounds 0 and 1 only, as it reads the following row. Round 2 ends in NextBtn instead,
// which keeps the index inside kRounds.
void Repair::nextRound(int round) { prompt("RestArrow", "Hook", kRounds[round + 1].pick); }

void Repair::Hook1Pick() { pick(0); }
void Repair::Bike1Child() { lift(0); }
void Repair::FirstMove() { carry(0); }
void Repair::Table1Al() { tableAl(0); }
void Repair::Table1M() { raise(0); }
void Repair::SecondHookAl() { hookAl(0); }
void Repair::Hoock1Down() { lower(0); }
void Repair::Hook2Back() { setDown(0); }
void Repair::Hook2ndAl() { nextRound(0); }

void Repair::Hoock2Down() { pick(1); }
void Repair::Bike2Child() { lift(1); }
void Repair::SecondMove() { carry(1); }
void Repair::Table2Al() { tableAl(1); }
void Repair::Table2M() { raise(1); }
void Repair::ThirdHookAl() { hookAl(1); }
void Repair::Hoock3Down() { lower(1); }
void Repair::Bike3Child() { setDown(1); }
void Repair::Hook3rdAl() { nextRound(1); }

void Repair::Hoock4Down() { pick(2); }
void Repair::Bike4Child() { lift(2); }
void Repair::ThirdMove() { carry(2); }
void Repair::Table3Al() { tableAl(2); }
void Repair::Table3M() { raise(2); }
void Repair::FourHookAl() { hookAl(2); }
void Repair::Hoock5Down() { lower(2); }
void Repair::Bike6Child() { setDown(2); }

// Reached once the hook is back from the third table. The scene does not change here: that waits
// for the NextScene message.
void Repair::NextBtn() {
    RewardBurst::play(engine());
    NextButtonSlide::start(engine(), 0);
}

namespace {
// Hands out a copy of the shared list. kRounds is constexpr, so the list can be built even during
// static initialisation.
StageRegistration registeredRepair(SceneRegistry::Repair, "Repair",
    [] { return std::vector<RequiredObject>(Repair::requiredObjects()); });
} // namespace

} // namespace game
