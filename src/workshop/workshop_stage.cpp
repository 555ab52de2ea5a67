#include "workshop/workshop_stage.h"

#include <algorithm>

#include "assembly/next_button_slide.h"
#include "assembly/reward_burst.h"
#include "effects/guide_arrow.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "shell/direction_pad.h"
#include "shell/game_manager.h"
#include "shell/scene_registry.h"
#include "shell/scene_requirements.h"
#include "shell/vorn_button.h"
#include "workshop/drag_bike.h"
#include "workshop/tool_spot.h"

namespace game {

MG_BEHAVIOUR(Bike) {
    PadStage::describe<Bike>(info);
    info.field<&Bike::Biker>("Biker")
        .message<&Bike::NextScene>("NextScene")
        .message<&Bike::home>("home")
        .message<&Bike::ControllM>("ControllM")
        .message<&Bike::btnsAl>("btnsAl")
        .message<&Bike::FirstStandBack>("FirstStandBack")
        .message<&Bike::AgainM>("AgainM")
        .message<&Bike::nextTool>("nextTool")
        .message<&Bike::NextBtn>("NextBtn")
        .message<&Bike::Tool1AL>("Tool1AL")
        .message<&Bike::Tool2AL>("Tool2AL")
        .message<&Bike::Tool21AL>("Tool21AL")
        .message<&Bike::Tool3AL>("Tool3AL")
        .message<&Bike::Tool4AL>("Tool4AL")
        .message<&Bike::Tool5AL>("Tool5AL")
        .message<&Bike::Tool6AL>("Tool6AL")
        .message<&Bike::Tool7AL>("Tool7AL")
        .message<&Bike::Tool8AL>("Tool8AL")
        .message<&Bike::Wranch1Btn>("Wranch1Btn")
        .message<&Bike::Drill1Btn>("Drill1Btn")
        .message<&Bike::Drill2Btn>("Drill2Btn")
        .message<&Bike::Drill3Btn>("Drill3Btn")
        .message<&Bike::Hammer1Btn>("Hammer1Btn")
        .message<&Bike::Hammer2Btn>("Hammer2Btn")
        .message<&Bike::Hammer3Btn>("Hammer3Btn")
        .message<&Bike::Hammer4Btn>("Hammer4Btn")
        .message<&Bike::Hammer5Btn>("Hammer5Btn")
        .message<&Bike::Wranch1D>("Wranch1D")
        .message<&Bike::Drill1D>("Drill1D")
        .message<&Bike::Drill2D>("Drill2D")
        .message<&Bike::Drill3D>("Drill3D")
        .message<&Bike::Hammer1D>("Hammer1D")
        .message<&Bike::Hammer2D>("Hammer2D")
        .message<&Bike::Hammer3D>("Hammer3D")
        .message<&Bike::Hammer4D>("Hammer4D")
        .message<&Bike::Hammer5D>("Hammer5D")
        .message<&Bike::WranchW>("WranchW")
        .message<&Bike::DrillW>("DrillW")
        .message<&Bike::Hammer>("Hammer")
        .message<&Bike::wranch1BM>("wranch1BM")
        .message<&Bike::hFf1s>("hFf1s")
        .message<&Bike::hFf2s>("hFf2s")
        .message<&Bike::hFf3s>("hFf3s")
        .message<&Bike::hFf1B>("hFf1B")
        .message<&Bike::FirstWranchSet>("FirstWranchSet")
        .message<&Bike::SecondWranchSet>("SecondWranchSet")
        .message<&Bike::FirstDrillSet>("FirstDrillSet")
        .message<&Bike::SecondDrillSet>("SecondDrillSet")
        .message<&Bike::ThirdDrillSet>("ThirdDrillSet")
        .message<&Bike::FirstHammerSet>("FirstHammerSet")
        .message<&Bike::SecondHammerSet>("SecondHammerSet")
        .message<&Bike::ThirdHammerSet>("ThirdHammerSet")
        .message<&Bike::FourHammerSet>("FourHammerSet")
        .message<&Bike::FiveHammerSet>("FiveHammerSet");
}

namespace {
// Where things go is the scene's: the carriage's working place StandWork (world)
// and parking place StandPark (local; the scene keeps "Stand" at the root, where
// the two agree), the control panel's ControlIn and ControlOut, the tool buttons'
// ToolButtonIn and ToolButtonOut, and each tool's <tool>Rest, <tool>Arrow and
// <tool>Leave. The hook and the carriage travel within HookTop, HookBottom,
// CarriageRight and CarriageLeft.
constexpr float kWranchRock = -50.0f, kDrillTurn = 359.23f, kHammerRaised = -48.84f;

mg::TweenRequest moveTo(mg::SceneObject* target, mg::Vec3 to, mg::EaseCurve curve, mg::SceneObject* bike,
                        const char* onComplete, mg::Space space = mg::Space::World) {
    mg::TweenRequest r{.target = target, .kind = mg::TweenKind::Move, .x = to.x, .y = to.y, .duration = 1.0f,
                       .curve = curve, .space = space};
    if (onComplete) {
        r.onComplete = onComplete;
        r.onCompleteTarget = bike;
    }
    return r;
}

} // namespace

const Bike::ToolInfo& Bike::info(Tool tool) {
    static const ToolInfo tools[] = {
        {"Wranch", "Tool3Btn", "WranchRest", "WranchArrow", "WranchLeave"},
        {"Drill", "Tool2Btn", "DrillRest", "DrillArrow", "DrillLeave"},
        {"Hammer", "Tool1Btn", "HammerRest", "HammerArrow", "HammerLeave"},
    };
    return tools[static_cast<int>(tool)];
}

const std::vector<RequiredObject>& Bike::requiredObjects() {
    static const std::vector<RequiredObject> list = [] {
        using R = RequiredObject;
        std::vector<R> l;
        l.push_back({"Bike", R::Any, "Bike"});
        R::numbered(l, "Part", 1, kParts, R::Sprite);
        R::numbered(l, "BikeP", 1, kParts, R::Sprite);
        for (const char* name : {"Hook", "Stand", "Control"}) l.push_back({name});
        for (const char* name : {"Up", "Down", "Left", "Right", "Tool1Btn", "Tool2Btn", "Tool3Btn", "NextBtn"})
            l.push_back({name, R::Button | R::Collider});
        for (const char* name : {"Wranch", "Drill", "Hammer"}) l.push_back({name, R::Sprite | R::Collider | R::Audio});
        l.push_back({"Arrow", R::Sprite});
        R::rewardObjects(l);
        for (const char* p : DirectionPad::kPoints) l.push_back({p, R::Point});
        R::points(l, {"StandWork", "StandPark", "ControlIn", "ControlOut", "ToolButtonIn", "ToolButtonOut",
                      NextButtonSlide::kPoint});
        for (Tool tool : {Tool::Wranch, Tool::Drill, Tool::Hammer})
            R::points(l, {info(tool).rest, info(tool).arrow, info(tool).leave});
        for (const std::string& p : DragBike::pointNames()) l.push_back({p, R::Point});
        return l;
    }();
    return list;
}

mg::SceneObject* Bike::part(const char* prefix, int i) const { return find(prefix + std::to_string(i)); }

void Bike::setAlpha(mg::SceneObject* o, float alpha) const {
    if (o && o->sprite()) o->sprite()->setAlpha(alpha);
}

// ---------------------------------------------------------------------------
// Set-up and the cycle of one part

void Bike::start() {
    GameManager& g = GameManager::Instance();
    // A bike finished on an earlier visit has no part 14 to hang: build it again.
    // Flags left set by a visit that ended mid-step would make this one's first
    // fit, release or drag misbehave, so they start clear; the index is kept.
    if (g.index > kParts) g.index = 1;
    g.Items = g.Stop1s = g.Stop2s = false;
    g.Wranch1 = g.Wranch2 = g.Drill1 = g.Drill2 = g.Drill3 = false;
    g.Hammer1 = g.Hammer2 = g.Hammer3 = g.Hammer4 = g.Hammer5 = false;

    const char* prefix = nullptr;
    switch (g.BikeClr) {
    case 1: prefix = "BluePart"; break;
    case 2:
        prefix = "GreenPart";
        mg::Log::info("b");
        break;
    case 3: prefix = "PinkPart"; break;
    case 4: prefix = "RedPart"; break;
    default: break;
    }
    if (prefix) {
        // Parts 8 to 11 and 13 come in the bike's colour; their places show the same sprite.
        static constexpr struct {
            int part, sprite;
        } coloured[] = {{8, 3}, {9, 5}, {10, 1}, {11, 4}, {13, 2}};
        for (const char* kind : {"BikeP", "Part"})
            for (auto c : coloured)
                ChangeSprite(kind + std::to_string(c.part), prefix + std::to_string(c.sprite));
    }
    disableB();
    for (const std::string& name : Biker) setAlpha(find(name), 0);
    // The parts wait out of sight at the parking place (wide ones would reach into
    // the view); each shows as the hook takes it.
    for (int i = 1; i <= kParts; ++i)
        if (mg::SceneObject* p = part("Part", i); p && p->parent() != find("Hook")) setAlpha(p, 0);
    // Back after leaving mid-way: the parts fitted before are on the bike, in the
    // colour chosen now, and a tool step that was due before the part of `index`
    // is asked for again (nothing tells whether it was done; the tool flags start
    // clear) rather than skipped.
    for (int i = 1; i < g.index; ++i) fitted(i);
    toolFirst_ = g.index > 1 && isToolIndex(g.index);
    if (!toolFirst_) hang(g.index);
    startRoutine(box1Set());
}

void Bike::fitted(int i) {
    mg::SceneObject* p = part("Part", i);
    mg::SceneObject* place = part("BikeP", i);
    if (p) {
        p->setParent(&object(), true);
        if (place) p->setPosition(place->position());
        setAlpha(p, 0);
    }
    if (i >= 1 && i <= static_cast<int>(Biker.size())) setAlpha(find(Biker[i - 1]), 1);
}

void Bike::ChangeSprite(const std::string& Name, const std::string& ChangeName) {
    mg::Log::info(Name);
    mg::Log::info(ChangeName);
    if (mg::SceneObject* o = find(Name); o && o->sprite()) o->sprite()->setSprite(ChangeName);
}

void Bike::hang(int i) {
    mg::SceneObject* p = part("Part", i);
    mg::SceneObject* hook = find("Hook");
    if (p && hook) {
        p->setParent(hook, true);
        setAlpha(p, 1);
    }
}

mg::Routine Bike::box1Set() {
    co_await mg::waitSeconds(0.5);
    if (mg::SceneObject* control = find("Control"))
        engine().tweens().start(moveTo(control, engine().point("ControlIn"), mg::EaseCurve::OutElastic, &object(),
                                       toolFirst_ ? nullptr : "ControllM"));
    // The tool step's own end (nextTool) hangs the part and brings the carriage in.
    if (toolFirst_) toolStepBefore(GameManager::Instance().index);
}

void Bike::standToWork(const char* onComplete) {
    if (mg::SceneObject* stand = find("Stand"))
        engine().tweens().start(moveTo(stand, engine().point("StandWork"), mg::EaseCurve::OutElastic, &object(), onComplete));
}

void Bike::ControllM() { standToWork("btnsAl"); }

void Bike::btnsAl() {
    GameManager& g = GameManager::Instance();
    g.Items = true;
    if (mg::SceneObject* place = part("BikeP", g.index); place && place->sprite()) {
        setAlpha(place, 0.5f);
        // Drawn above every fitted part while it is asked for (an outline on the
        // swingarm or behind the engine's side would be lost); back in its layer
        // once fitted.
        outlineOrder_ = place->sprite()->order;
        int top = outlineOrder_;
        for (const std::string& name : Biker)
            if (mg::SceneObject* o = find(name); o && o->sprite()) top = std::max(top, o->sprite()->order + 1);
        place->sprite()->order = top;
    }
    enableB();
}

void Bike::update() {
    GameManager& g = GameManager::Instance();
    if (!g.Items) return;
    mg::SceneObject* p = part("Part", g.index);
    mg::SceneObject* b = part("BikeP", g.index);
    if (!p || !b) return;
    const mg::Vec3 P = p->position(), B = b->position();
    // Each bound rounded to float before the strict compare: exactly 0.2 away is out.
    const float left = B.x - kFitTolerance, bottom = B.y - kFitTolerance;
    const float right = B.x + kFitTolerance, top = B.y + kFitTolerance;
    if (!(P.x > left && P.y > bottom && P.x < right && P.y < top)) return;

    mg::Log::info("Set3");
    disableB();
    RewardBurst::play(engine());
    p->setParent(&object(), true);
    if (mg::SceneObject* hook = find("Hook"))
        engine().tweens().start({.target = hook, .kind = mg::TweenKind::Move, .y = DirectionPad::hookTop(engine()), .duration = 1.0f,
                                 .curve = mg::EaseCurve::Linear, .space = mg::Space::Local,
                                 .onComplete = "FirstStandBack", .onCompleteTarget = &object()});
    setAlpha(p, 0);
    if (b->sprite()) b->sprite()->order = outlineOrder_;
    if (g.index >= 1 && g.index <= static_cast<int>(Biker.size())) setAlpha(find(Biker[g.index - 1]), 1);
    g.Stop1s = g.Stop2s = true;
    g.Items = false;
}

void Bike::FirstStandBack() {
    if (mg::SceneObject* stand = find("Stand"))
        engine().tweens().start(
            moveTo(stand, engine().point("StandPark"), mg::EaseCurve::Linear, &object(), "AgainM", mg::Space::Local));
}

void Bike::AgainM() {
    GameManager& g = GameManager::Instance();
    g.Stop1s = g.Stop2s = false;
    ++g.index;
    mg::Log::info(std::to_string(g.index));
    if (g.index >= 14) {
        if (mg::SceneObject* control = find("Control"))
            engine().tweens().start(
                moveTo(control, engine().point("ControlOut"), mg::EaseCurve::InElastic, &object(), "NextBtn"));
        return;
    }
    if (toolStepBefore(g.index)) return;
    hang(g.index);
    standToWork("ControllM");
}

namespace {
// The tool step that comes before part `index`: the button that slides in and the
// message its arrival sends.
struct ToolStepAt {
    int index;
    const char* button;
    const char* arrival;
};
constexpr ToolStepAt kToolSteps[] = {
    {4, "Tool3Btn", "Tool1AL"},  {5, "Tool2Btn", "Tool2AL"},  {7, "Tool2Btn", "Tool21AL"},
    {8, "Tool1Btn", "Tool3AL"},  {9, "Tool1Btn", "Tool4AL"},  {10, "Tool1Btn", "Tool5AL"},
    {11, "Tool1Btn", "Tool6AL"}, {12, "Tool1Btn", "Tool7AL"}, {13, "Tool2Btn", "Tool8AL"},
};
const ToolStepAt* toolStepAt(int index) {
    for (const ToolStepAt& t : kToolSteps)
        if (t.index == index) return &t;
    return nullptr;
}
} // namespace

bool Bike::isToolIndex(int index) { return toolStepAt(index) != nullptr; }

bool Bike::toolStepBefore(int index) {
    const ToolStepAt* t = toolStepAt(index);
    if (t) slideToolButtonIn(t->button, t->arrival);
    return t != nullptr;
}

void Bike::nextTool() {
    hang(GameManager::Instance().index);
    standToWork("ControllM");
}

void Bike::NextBtn() {
    DirectionPad::switchButtons(engine(), false);
    buttonsOn_ = false;
    NextButtonSlide::start(engine(), 0);
}

void Bike::NextScene() { load(SceneRegistry::Truck); }

namespace {
constexpr const char* kVoice = "VoiceWorkshop";

// Where the hand takes a tool: the drawn spot of the step that waits for it, else
// the middle of that step's zone.
bool toolTarget(const mg::Engine& engine, const std::string& tool, mg::Vec3& to) {
    if (!DragBike::waitingZone(engine, tool, to)) return false;
    engine.forEachObject([&](const mg::SceneObject& o) {
        const ToolSpot* spot = o.get<ToolSpot>();
        if (spot && spot->step.starts_with(tool) && ToolSpot::waiting(spot->step)) to = o.position();
    });
    return true;
}
} // namespace

std::optional<Hint> Bike::hint() const {
    const GameManager& g = GameManager::Instance();
    if (g.index >= 14) return tapWhenStill(find("NextBtn"), NextButtonSlide::rest(engine()));
    auto hold = [this](const char* button) -> std::optional<Hint> {
        mg::SceneObject* b = find(button);
        if (!b) return std::nullopt;
        return Hint{.subject = b, .gesture = Hint::Gesture::Hold, .voice = kVoice};
    };
    if (g.Items && buttonsOn_) {
        const mg::SceneObject* p = part("Part", g.index);
        const mg::SceneObject* b = part("BikeP", g.index);
        if (!p || !b) return std::nullopt;
        // Well inside the fit square on one axis before the other is asked for.
        constexpr float kNear = kFitTolerance / 2;
        float dx = b->position().x - p->position().x, dy = b->position().y - p->position().y;
        if (dx > kNear) return hold("Right");
        if (dx < -kNear) return hold("Left");
        return hold(dy > 0 ? "Up" : "Down");
    }
    for (Tool tool : {Tool::Wranch, Tool::Drill, Tool::Hammer}) {
        const ToolInfo& t = info(tool);
        mg::SceneObject* o = find(t.object);
        mg::Vec3 spot;
        const DragBike* drag = o ? o->get<DragBike>() : nullptr;
        if (drag && !drag->removalPending() && toolTarget(engine(), t.object, spot) &&
            !engine().tweens().running(*o, mg::TweenKind::Move))
            return Hint{.subject = o, .to = spot, .gesture = Hint::Gesture::Drag, .voice = kVoice};
        mg::SceneObject* button = find(t.button);
        const VornButton* vb = button ? button->get<VornButton>() : nullptr;
        if (vb && vb->enabled())
            if (std::optional<Hint> h = tapWhenStill(button)) {
                h->voice = kVoice;
                return h;
            }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Direction buttons


// A finger still on a button when the buttons went off lifts later, perhaps
// after the stop flags were cleared; by then the hook and the carriage run the
// stage's own moves, which a release must never pause.
void Bike::Stop1s() {
    if (buttonsOn_) PadStage::Stop1s();
}
void Bike::Stop2s() {
    if (buttonsOn_) PadStage::Stop2s();
}

void Bike::disableB() {
    PadStage::disableB();
    buttonsOn_ = false;
}

void Bike::enableB() {
    PadStage::enableB();
    buttonsOn_ = true;
}

void Bike::downArrow(float pX, float pY) { GuideArrow::pointDown(engine(), pX, pY); }

// ---------------------------------------------------------------------------
// Tool steps

void Bike::slideToolButtonIn(const char* button, const char* onComplete) {
    if (mg::SceneObject* b = find(button))
        engine().tweens().start(
            moveTo(b, engine().point("ToolButtonIn"), mg::EaseCurve::OutElastic, &object(), onComplete));
}

void Bike::enableToolButton(const char* button, const char* touchUp) {
    mg::SceneObject* b = find(button);
    auto* vb = b ? b->get<VornButton>() : nullptr;
    if (!vb) return;
    vb->setEnabled(true);
    if (touchUp) vb->TouchUp = touchUp;
}

void Bike::Tool1AL() { enableToolButton("Tool3Btn", nullptr); }
void Bike::Tool2AL() { enableToolButton("Tool2Btn", nullptr); }
void Bike::Tool21AL() { enableToolButton("Tool2Btn", "Drill2Btn"); }
void Bike::Tool3AL() { enableToolButton("Tool1Btn", nullptr); }
void Bike::Tool4AL() { enableToolButton("Tool1Btn", "Hammer2Btn"); }
void Bike::Tool5AL() { enableToolButton("Tool1Btn", "Hammer3Btn"); }
void Bike::Tool6AL() { enableToolButton("Tool1Btn", "Hammer4Btn"); }
void Bike::Tool7AL() { enableToolButton("Tool1Btn", "Hammer5Btn"); }
void Bike::Tool8AL() { enableToolButton("Tool2Btn", "Drill3Btn"); }

void Bike::toolStep(Tool tool, const char* arrival) {
    const ToolInfo& t = info(tool);
    mg::SceneObject* button = find(t.button);
    if (button) {
        if (auto* vb = button->get<VornButton>()) vb->setEnabled(false);
        engine().tweens().start(moveTo(button, engine().point("ToolButtonOut"), mg::EaseCurve::InElastic, nullptr, nullptr));
    }
    if (mg::SceneObject* o = find(t.object))
        engine().tweens().start(moveTo(o, engine().point(t.rest), mg::EaseCurve::OutElastic, &object(), arrival));
}

void Bike::Wranch1Btn() { toolStep(Tool::Wranch, "Wranch1D"); }
void Bike::Drill1Btn() { toolStep(Tool::Drill, "Drill1D"); }
void Bike::Drill2Btn() { toolStep(Tool::Drill, "Drill2D"); }
void Bike::Drill3Btn() { toolStep(Tool::Drill, "Drill3D"); }
void Bike::Hammer1Btn() { toolStep(Tool::Hammer, "Hammer1D"); }
void Bike::Hammer2Btn() { toolStep(Tool::Hammer, "Hammer2D"); }
void Bike::Hammer3Btn() { toolStep(Tool::Hammer, "Hammer3D"); }
void Bike::Hammer4Btn() { toolStep(Tool::Hammer, "Hammer4D"); }
void Bike::Hammer5Btn() { toolStep(Tool::Hammer, "Hammer5D"); }

void Bike::toolArrived(Tool tool, bool GameManager::*stepFlag) {
    const ToolInfo& t = info(tool);
    GameManager::Instance().*stepFlag = true;
    const mg::Vec3 arrow = DragBike::restArrow(engine(), t.object);
    downArrow(arrow.x, arrow.y);
    if (mg::SceneObject* o = find(t.object)) {
        // The lock-in of the tool's previous step switched its collider off; without
        // it this step's drag could never start.
        if (mg::Collider* c = o->collider()) c->enabled = true;
        o->add<DragBike>();
    }
}

void Bike::Wranch1D() { toolArrived(Tool::Wranch, &GameManager::Wranch1); }
void Bike::Drill1D() { toolArrived(Tool::Drill, &GameManager::Drill1); }
void Bike::Drill2D() { toolArrived(Tool::Drill, &GameManager::Drill2); }
void Bike::Drill3D() { toolArrived(Tool::Drill, &GameManager::Drill3); }
void Bike::Hammer1D() { toolArrived(Tool::Hammer, &GameManager::Hammer1); }
void Bike::Hammer2D() { toolArrived(Tool::Hammer, &GameManager::Hammer2); }
void Bike::Hammer3D() { toolArrived(Tool::Hammer, &GameManager::Hammer3); }
void Bike::Hammer4D() { toolArrived(Tool::Hammer, &GameManager::Hammer4); }
void Bike::Hammer5D() { toolArrived(Tool::Hammer, &GameManager::Hammer5); }

void Bike::leave(Tool tool, mg::EaseCurve curve) {
    const ToolInfo& t = info(tool);
    if (mg::SceneObject* o = find(t.object))
        engine().tweens().start(moveTo(o, engine().point(t.leave), curve, &object(), "nextTool"));
}

// The wrench rocks for 3 s, turns back upright, and leaves after the reward.
void Bike::WranchW() {
    mg::SceneObject* w = find("Wranch");
    if (!w) return;
    engine().tweens().start({.target = w, .kind = mg::TweenKind::Rotate, .z = kWranchRock, .duration = 0.45f,
                             .curve = mg::EaseCurve::Linear, .loop = mg::LoopMode::PingPong});
    if (w->audio()) w->audio()->play();
    startRoutine(wranchStp());
}

mg::Routine Bike::wranchStp() {
    co_await mg::waitSeconds(3.0);
    mg::SceneObject* w = find("Wranch");
    if (!w) co_return;
    if (w->audio()) w->audio()->stop();
    engine().tweens().stop(*w);
    engine().tweens().start({.target = w, .kind = mg::TweenKind::Rotate, .z = 0.0f, .duration = 0.5f,
                             .curve = mg::EaseCurve::Linear, .onComplete = "wranch1BM",
                             .onCompleteTarget = &object()});
}

void Bike::wranch1BM() {
    RewardBurst::play(engine());
    leave(Tool::Wranch, mg::EaseCurve::InElastic);
}

// The drill runs for 3.8 s and leaves without a reward.
void Bike::DrillW() {
    mg::SceneObject* d = find("Drill");
    if (!d) return;
    engine().tweens().start(
        {.target = d, .kind = mg::TweenKind::Rotate, .z = kDrillTurn, .duration = 0.01f, .loop = mg::LoopMode::PingPong});
    if (d->audio()) d->audio()->play();
    startRoutine(stopTool());
}

mg::Routine Bike::stopTool() {
    co_await mg::waitSeconds(3.8);
    mg::SceneObject* d = find("Drill");
    if (!d) co_return;
    engine().tweens().stop(*d);
    if (d->audio()) d->audio()->stop();
    engine().tweens().start({.target = d, .kind = mg::TweenKind::Rotate, .z = 0.0f});
    leave(Tool::Drill, mg::EaseCurve::OutElastic);
}

// Two strikes: each a fall from the raised angle with a bounce, the sound at the
// start of the fall, then the hammer is raised again.
void Bike::strike(float toZ, float delay, mg::EaseCurve curve, const char* then, bool sound) {
    mg::SceneObject* h = find("Hammer");
    if (!h) return;
    engine().tweens().start({.target = h, .kind = mg::TweenKind::Rotate, .z = toZ, .duration = 0.3f, .delay = delay,
                             .curve = curve, .onComplete = then, .onCompleteTarget = &object()});
    if (sound && h->audio()) h->audio()->play();
}

void Bike::Hammer() {
    if (mg::SceneObject* h = find("Hammer")) h->localRotation = {0, 0, kHammerRaised};
    strike(0.0f, 0.01f, mg::EaseCurve::OutBounce, "hFf1s", true);
}
void Bike::hFf1s() { strike(kHammerRaised, 0.0f, mg::EaseCurve::Linear, "hFf2s", false); }
void Bike::hFf2s() { strike(0.0f, 0.01f, mg::EaseCurve::OutBounce, "hFf3s", true); }
void Bike::hFf3s() { strike(kHammerRaised, 0.0f, mg::EaseCurve::Linear, "hFf1B", false); }
void Bike::hFf1B() {
    RewardBurst::play(engine());
    leave(Tool::Hammer, mg::EaseCurve::InElastic);
}

namespace {
StageRegistration registeredBike(SceneRegistry::Workshop, "Bike",
    [] { return std::vector<RequiredObject>(Bike::requiredObjects()); });
} // namespace

} // namespace game
