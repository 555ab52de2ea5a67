#include "repair/truck_stage.h"

#include <string>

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

// Where the guide arrow points at the second and third bike once the camera has
// followed the truck to it, and at the first when the gate is passed.
constexpr float kBike1ArrowX = 6.437078f, kBike1ArrowY = -0.9178604f;
constexpr float kBike2ArrowX = 3.116592f, kBike3ArrowX = -0.31f, kBike23ArrowY = -0.6625744f;

// The truck's three stops and the camera's two; every move takes three seconds.
struct Departure {
    float truckX;
    float cameraX;    // unused for the last: the camera stays and the truck leaves
    float wheelTurn;  // degrees about z: positive rolls the truck left
};
constexpr Departure kDepartures[DamageBike::kBikes] = {
    {8.5f, 6.16f, 1080.0f},
    {4.85f, 2.51f, 1080.0f},
    {11.41f, 0.0f, -1080.0f},
};
constexpr float kTruckY = -0.9465871f;
constexpr float kDepartureSeconds = 3.0f;
constexpr float kWheelSpeed = 200.0f;

void switchButtons(mg::Engine& engine, bool on) {
    for (const char* name : DirectionPad::kNames)
        if (mg::SceneObject* b = engine.find(name))
            if (auto* button = b->get<VornButton>()) button->setEnabled(on);
    for (const char* name : DirectionPad::kNames)
        if (mg::SceneObject* b = engine.find(name))
            if (mg::Collider* c = b->collider()) c->enabled = on;
}

} // namespace

MG_BEHAVIOUR(DamageBike) {
    LoadingGate::describe<DamageBike>(info);
    info.field<&DamageBike::move1>("move1")
        .field<&DamageBike::move2>("move2")
        .field<&DamageBike::move3>("move3")
        .message<&DamageBike::Up>("Up")
        .message<&DamageBike::Down>("Down")
        .message<&DamageBike::Right>("Right")
        .message<&DamageBike::Left>("Left")
        .message<&DamageBike::Stop1s>("Stop1s")
        .message<&DamageBike::Stop2s>("Stop2s")
        .message<&DamageBike::disableB>("disableB")
        .message<&DamageBike::enableB>("enableB")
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
        return l;
    }();
    return list;
}

void DamageBike::start() {
    gate_.open();
    GameManager::Instance().bikeCO = 1;
    move1 = move2 = move3 = true;
    setTruckCollider(false);
    switchButtons(engine(), false);
}

void DamageBike::update() {
    gate_.progress();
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

void DamageBike::depart(int departure) {
    const Departure& d = kDepartures[departure - 1];
    mg::TweenService& tweens = engine().tweens();
    for (const char* wheel : {"Tyre1", "Tyre2"})
        if (mg::SceneObject* w = find(wheel))
            tweens.start({.target = w,
                          .kind = mg::TweenKind::Rotate,
                          .z = d.wheelTurn,
                          .speed = kWheelSpeed,
                          .curve = mg::EaseCurve::Linear,
                          .loop = mg::LoopMode::Loop});
    bool last = departure == kBikes;
    mg::SceneObject* truck = find("Truck");
    if (truck) {
        if (mg::AudioSource* engineSound = truck->audio()) engineSound->play();
        mg::TweenRequest r{.target = truck,
                           .kind = mg::TweenKind::Move,
                           .x = d.truckX,
                           .y = kTruckY,
                           .duration = kDepartureSeconds,
                           .curve = mg::EaseCurve::Linear};
        if (last) {
            r.onComplete = "NextBtn";
            r.onCompleteTarget = &object();
        }
        tweens.start(r);
    }
    if (last) {
        if (mg::SceneObject* control = find("Control")) control->localPosition = {10.0f, -2.12f, 0.0f};
        return;
    }
    if (mg::SceneObject* camera = find("VornCamera"))
        tweens.start({.target = camera,
                      .kind = mg::TweenKind::Move,
                      .x = d.cameraX,
                      .y = 0.0f,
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
    if (bike == 2) downArrow(kBike2ArrowX, kBike23ArrowY);
    else if (bike == 3) downArrow(kBike3ArrowX, kBike23ArrowY);
    enableB();
}

void DamageBike::seekBike() {
    switch (GameManager::Instance().bikeCO) {
    case 1: downArrow(kBike1ArrowX, kBike1ArrowY); break;
    case 2: downArrow(kBike2ArrowX, kBike23ArrowY); break;
    case 3: downArrow(kBike3ArrowX, kBike23ArrowY); break;
    default: break;
    }
    enableB();
}

void DamageBike::NextBtn() {
    if (mg::SceneObject* next = find("NextBtn"))
        engine().tweens().start({.target = next,
                                 .kind = mg::TweenKind::Move,
                                 .x = 3.540993f,
                                 .y = -1.49251f,
                                 .duration = 1.0f,
                                 .curve = mg::EaseCurve::OutElastic,
                                 .space = mg::Space::Local});
}

// The gate closes once (LoadingGate::close): a second press on its button cannot
// put the arrow back on the first bike or switch the buttons on in the middle of
// a lift or a departure.
void DamageBike::nextbtn() {
    gate_.close([this] {
        downArrow(kBike1ArrowX, kBike1ArrowY);
        enableB();
        switchButtons(engine(), true);
    });
}

void DamageBike::Up() { DirectionPad::press(engine(), kCrane, DirectionPad::Direction::Up); }
void DamageBike::Down() { DirectionPad::press(engine(), kCrane, DirectionPad::Direction::Down); }
void DamageBike::Right() { DirectionPad::press(engine(), kCrane, DirectionPad::Direction::Right); }
void DamageBike::Left() { DirectionPad::press(engine(), kCrane, DirectionPad::Direction::Left); }
void DamageBike::Stop1s() { DirectionPad::releaseHook(engine(), kCrane); }
void DamageBike::Stop2s() { DirectionPad::releaseCarriage(engine(), kCrane); }

void DamageBike::disableB() { DirectionPad::disable(engine()); }
void DamageBike::enableB() { DirectionPad::enable(engine()); }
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
