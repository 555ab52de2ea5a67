#include "repair/truck_stage.h"

#include <algorithm>
#include <string>

#include "assembly/next_button_slide.h"
#include "effects/guide_arrow.h"
#include "repair/crane_coll.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shell/direction_pad.h"
#include "shell/game_manager.h"
#include "shell/scene_registry.h"
#include "shell/scene_requirements.h"
#include "shell/vorn_button.h"

namespace game {
namespace {

// The wheels' turn for each departure, degrees about z: positive rolls the truck
// left; the truck goes to TruckStop<n>, the camera (but for the last) to View<n>,
// every move in three seconds.
constexpr float kWheelTurn[DamageBike::kBikes] = {1080.0f, 1080.0f, -1080.0f};
constexpr float kDepartureSeconds = 3.0f;
constexpr float kWheelSpeed = 200.0f;

std::string numbered(const char* kind, int n) { return kind + std::to_string(n); }

} // namespace

MG_BEHAVIOUR(DamageBike) {
    LoadingGate::describe<DamageBike>(info);
    PadStage::describe<DamageBike>(info); // with this stage's own Down and Right
    info.field<&DamageBike::move1>("move1")
        .field<&DamageBike::move2>("move2")
        .field<&DamageBike::move3>("move3")
        .message<&DamageBike::againBtn1Al>("againBtn1Al")
        .message<&DamageBike::NextBtn>("NextBtn")
        .message<&DamageBike::NextScene>("NextScene")
        .message<&DamageBike::home>("home");
}

const std::vector<RequiredObject>& DamageBike::requiredObjects() {
    using R = RequiredObject;
    static const std::vector<RequiredObject> list = [] {
        std::vector<RequiredObject> l = {
            {"DamagePart", R::Any, "DamageBike"},
            {"Hook", R::Collider, "CraneColl"},
            {"Lift2"},
            {"Truck", R::Collider},
            {"Tyre1"},
            {"Tyre2"},
            {"VornCamera", R::Camera},
            {"Control"},
            {"Arrow", R::Sprite},
            {"NextBtn", R::Button},
        };
        for (const char* name : DirectionPad::kNames) l.push_back({name, R::Button | R::Collider});
        R::rewardObjects(l);
        for (const char* p : DirectionPad::kPoints) l.push_back({p, R::Point});
        R::points(l, {"TruckStop1", "TruckStop2", "TruckStop3", "View1", "View2", "BikeArrow1", "BikeArrow2",
                      "BikeArrow3", "ControlAway", "TruckRear", "TruckFront", NextButtonSlide::kPoint});
        // the crane's own (CraneColl)
        R::points(l, {"CarriageOverBike", "CarriageOverTruck", "HookCarry", "HookSetDown", "TruckArrow1", "TruckArrow2",
                      "TruckArrow3"});
        return l;
    }();
    return list;
}

void DamageBike::start() {
    gate_.open();
    GameManager::Instance().bikeCO = 1;
    move1 = move2 = move3 = true;
    setTruckCollider(false);
    DirectionPad::switchButtons(engine(), false);
}

void DamageBike::update() {
    gate_.progress();
    showHookTargets();
    // A move that runs on by itself (the finger slid off its button) may bring
    // the hook over the truck below the bed: it stops there.
    if (mg::SceneObject* hook = find(kCrane.hook)) {
        const float lowest = hookLowest();
        if (hook->localPosition.y < lowest) {
            engine().tweens().pause(*hook);
            hook->localPosition.y = lowest;
        }
    }
    // The count is read afresh for each test: one frame may not see two departures,
    // but a count that stays starts its departure once.
    mg::SceneObject* truck = find("Truck");
    if (!truck) return;
    if (truck->childCount() == kTruckChildren + 1 && move1) {
        move1 = false;
        depart(1);
    }
    if (truck->childCount() == kTruckChildren + 2 && move2) {
        move2 = false;
        depart(2);
    }
    if (truck->childCount() == kTruckChildren + 3 && move3) {
        move3 = false;
        depart(3);
    }
}

bool DamageBike::overTruck(float worldX) const {
    mg::SceneObject* truck = find("Truck");
    if (!truck) return false;
    const mg::Affine m = truck->worldMatrix();
    const float rear = m.apply(engine().point("TruckRear")).x, front = m.apply(engine().point("TruckFront")).x;
    return worldX > rear && worldX < front;
}

float DamageBike::hookLowest() const {
    const float bottom = engine().point("HookBottom").y;
    mg::SceneObject* hook = find(kCrane.hook);
    if (!hook || !overTruck(hook->position().x)) return bottom;
    return std::max(bottom, engine().point("HookSetDown").y);
}

float DamageBike::carriageRightmost() const {
    const float right = engine().point("CarriageRight").x;
    mg::SceneObject* hook = find(kCrane.hook);
    mg::SceneObject* carriage = find(kCrane.carriage);
    mg::SceneObject* truck = find("Truck");
    if (!hook || !carriage || !truck) return right;
    const float rear = truck->worldMatrix().apply(engine().point("TruckRear")).x;
    const bool low = hook->localPosition.y < engine().point("HookSetDown").y;
    if (!low || hook->position().x > rear) return right;
    // The hook's x moves one for one with the carriage's.
    constexpr float kClear = 0.3f; // the hook's half width and a little room
    return std::min(right, carriage->localPosition.x + (rear - kClear - hook->position().x));
}

void DamageBike::Down() {
    mg::SceneObject* hook = find(kCrane.hook);
    if (!hook) return;
    const float lowest = hookLowest();
    if (hook->localPosition.y <= lowest) return; // already there: no move up
    DirectionPad::move(engine(), *hook, 1, lowest);
}

void DamageBike::Right() {
    mg::SceneObject* carriage = find(kCrane.carriage);
    if (!carriage) return;
    const float rightmost = carriageRightmost();
    if (carriage->localPosition.x >= rightmost) return;
    DirectionPad::move(engine(), *carriage, 0, rightmost);
}

void DamageBike::showHookTargets() {
    const int fetch = GameManager::Instance().bikeCO;
    mg::SceneObject* right = find("Right");
    const VornButton* pad = right ? right->get<VornButton>() : nullptr;
    const bool steering = !gate_.blocks() && pad && pad->enabled();
    for (int n = 1; n <= kBikes; ++n) {
        mg::SceneObject* ghost = find(numbered("HookTarget", n));
        mg::Sprite* s = ghost ? ghost->sprite() : nullptr;
        if (!s) continue;
        mg::SceneObject* bike = find(numbered("DamagedBike", n));
        const bool waiting = bike && bike->collider() && bike->parent() == nullptr;
        s->setAlpha(steering && waiting && n == fetch ? 1.0f : 0.0f);
    }
}

void DamageBike::depart(int departure) {
    mg::TweenService& tweens = engine().tweens();
    for (const char* wheel : {"Tyre1", "Tyre2"})
        if (mg::SceneObject* w = find(wheel))
            tweens.start({.target = w,
                          .kind = mg::TweenKind::Rotate,
                          .z = kWheelTurn[departure - 1],
                          .speed = kWheelSpeed,
                          .curve = mg::EaseCurve::Linear,
                          .loop = mg::LoopMode::Loop});
    bool last = departure == kBikes;
    mg::SceneObject* truck = find("Truck");
    if (truck) {
        if (mg::AudioSource* engineSound = truck->audio()) engineSound->play();
        const mg::Vec3 stop = engine().point(numbered("TruckStop", departure));
        mg::TweenRequest r{.target = truck,
                           .kind = mg::TweenKind::Move,
                           .x = stop.x,
                           .y = stop.y,
                           .duration = kDepartureSeconds,
                           .curve = mg::EaseCurve::Linear};
        if (last) {
            r.onComplete = "NextBtn";
            r.onCompleteTarget = &object();
        }
        tweens.start(r);
    }
    if (last) {
        if (mg::SceneObject* control = find("Control")) control->localPosition = engine().point("ControlAway");
        return;
    }
    if (mg::SceneObject* camera = find("VornCamera"))
        tweens.start({.target = camera,
                      .kind = mg::TweenKind::Move,
                      .x = engine().point(numbered("View", departure)).x,
                      .y = engine().point(numbered("View", departure)).y,
                      .duration = kDepartureSeconds,
                      .curve = mg::EaseCurve::Linear,
                      .onComplete = "againBtn1Al",
                      .onCompleteTarget = &object()});
}

std::optional<Hint> DamageBike::hint() const {
    if (gate_.blocks()) return gate_.hint();
    mg::SceneObject* truck = find("Truck");
    if (truck && engine().tweens().running(*truck, mg::TweenKind::Move)) return std::nullopt;
    if (!move3) return tapWhenInView(find("NextBtn"));
    // The buttons are off while the crane lifts, sets down or the camera follows.
    mg::SceneObject* right = find("Right");
    const VornButton* pad = right ? right->get<VornButton>() : nullptr;
    if (!pad || !pad->enabled() || !right->collider() || !right->collider()->enabled) return std::nullopt;
    mg::SceneObject* hook = find("Hook");
    if (!hook) return std::nullopt;
    auto hold = [this](const char* button) -> std::optional<Hint> {
        mg::SceneObject* b = find(button);
        if (!b) return std::nullopt;
        return Hint{.subject = b, .gesture = Hint::Gesture::Hold, .voice = "VoiceTruck"};
    };
    for (mg::SceneObject* child : hook->children())
        if (child->tag() == "Bikes") return hold("Right"); // the truck waits to the right
    mg::SceneObject* bike = find("DamagedBike" + std::to_string(GameManager::Instance().bikeCO));
    if (!bike) return std::nullopt;
    constexpr float kOver = 0.25f; // close enough for the hook to take the bike on its way down
    float dx = bike->position().x - hook->position().x;
    if (dx < -kOver) return hold("Left");
    if (dx > kOver) return hold("Right");
    return hold("Down");
}

void DamageBike::againBtn1Al() {
    for (const char* wheel : {"Tyre1", "Tyre2"})
        if (mg::SceneObject* w = find(wheel)) engine().tweens().stop(*w);
    int& bike = GameManager::Instance().bikeCO;
    ++bike;
    if (bike >= 2 && bike <= kBikes) downArrow(engine().point(numbered("BikeArrow", bike)));
    enableB();
}

void DamageBike::seekBike() {
    int bike = GameManager::Instance().bikeCO;
    if (bike >= 1 && bike <= kBikes) downArrow(engine().point(numbered("BikeArrow", bike)));
    enableB();
}

// In the camera's space: the button rides on the camera, which has followed the truck.
void DamageBike::NextBtn() { NextButtonSlide::start(engine(), 0, mg::Space::Local); }

// The gate closes once (LoadingGate::close): a second press on its button cannot
// put the arrow back on the first bike or switch the buttons on in the middle of
// a lift or a departure.
void DamageBike::nextbtn() {
    gate_.close([this] {
        downArrow(engine().point("BikeArrow1"));
        enableB();
        DirectionPad::switchButtons(engine(), true);
    });
}

void DamageBike::downArrow(float pX, float pY) { GuideArrow::pointDown(engine(), pX, pY); }

void DamageBike::NextScene() { load(SceneRegistry::Repair); }

void DamageBike::setTruckCollider(bool on) {
    if (mg::SceneObject* truck = find("Truck"))
        if (mg::Collider* c = truck->collider()) c->enabled = on;
}

namespace {
StageRegistration registeredDamageBike(SceneRegistry::Truck, "DamageBike",
    [] { return std::vector<RequiredObject>(DamageBike::requiredObjects()); });
} // namespace

} // namespace game
