#include "shell/parental_gate.h"

#include <algorithm>
#include <limits>
#include <string>

#include "ads/mob_ads_network.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace game {

MG_BEHAVIOUR(ParentalGate) { info.message<&ParentalGate::Close>("Close"); }

namespace {
constexpr const char* kRoot = "ParentalGate";
constexpr float kGateZ = -6.0f;     // in front of every scene's own objects and panels
constexpr int kOrder = 900;         // drawn over everything of the scene
constexpr float kKeyY = -0.55f, kKeyGap = 1.8f, kKeySize = 1.2f;
constexpr float kBarY = -1.42f, kBarHeight = 0.16f;
constexpr float kCloseX = 3.05f, kCloseY = 1.95f;

mg::SceneObject& part(mg::Engine& e, mg::SceneObject& root, const std::string& name, const char* sprite, int order,
                      mg::Vec3 at, float collider = 0) {
    mg::SceneObject& o = e.createObject(name, &root);
    o.localPosition = at;
    mg::Sprite& s = o.addSprite();
    s.collection = "gate";
    s.order = order;
    s.setSprite(sprite);
    if (collider > 0) o.addCollider(mg::ColliderKind::Box3D).size = {collider, collider, 0.2f};
    return o;
}

ParentalGate& build(mg::Engine& e) {
    mg::SceneObject& root = e.createObject(kRoot);
    root.localPosition = {0, 0, kGateZ};
    // A shade over the whole view (and past it, whatever the letterbox): the
    // game behind cannot be pressed while the gate is up.
    mg::SceneObject& shade = part(e, root, "GateShade", "Shade", kOrder, {0, 0, 0});
    shade.addCollider(mg::ColliderKind::Box3D).size = {40, 20, 0.2f};
    part(e, root, "GateCard", "Card", kOrder + 1, {0, 0, -0.1f});
    part(e, root, "GateWord", "Word1", kOrder + 2, {0, 0.6f, -0.2f});
    for (int i = 1; i <= ParentalGate::kKeys; ++i)
        part(e, root, "GateKey" + std::to_string(i), "Key1", kOrder + 2,
             {(static_cast<float>(i) - 2) * kKeyGap, kKeyY, -0.3f}, kKeySize);
    mg::SceneObject& bar = part(e, root, "GateBar", "Bar", kOrder + 3, {0, kBarY, -0.3f});
    bar.sprite()->pivotX = 0;
    bar.sprite()->setDrawSize(0, kBarHeight);
    part(e, root, "GateClose", "Close", kOrder + 3, {kCloseX, kCloseY, -0.3f}, 0.8f);
    e.keepAcrossLoads(root);
    root.setActive(false);
    return root.add<ParentalGate>();
}
} // namespace

ParentalGate* ParentalGate::of(const mg::Engine& engine) {
    for (mg::SceneObject* r : engine.keptRoots())
        if (r->name() == kRoot)
            if (ParentalGate* g = r->get<ParentalGate>()) return g;
    return nullptr;
}

void ParentalGate::ask(mg::Engine& engine, Action onPass) {
    ParentalGate* gate = of(engine);
    if (!gate) gate = &build(engine);
    if (gate->isOpen()) return;
    gate->open(std::move(onPass));
}

bool ParentalGate::isOpen() const { return object().activeSelf(); }

mg::SceneObject* ParentalGate::answerKey() const {
    for (int i = 1; i <= kKeys; ++i)
        if (digitOn(i) == answer_) return find("GateKey" + std::to_string(i));
    return nullptr;
}

void ParentalGate::open(Action onPass) {
    onPass_ = std::move(onPass);
    mg::Random& rnd = engine().random();
    // Three different digits from 1 to 9; the answer is one of them.
    std::array<int, 9> pool{1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int i = 0; i < kKeys; ++i) std::swap(pool[static_cast<size_t>(i)], pool[static_cast<size_t>(rnd.rangeInt(i, 9))]);
    for (int i = 0; i < kKeys; ++i) digits_[static_cast<size_t>(i)] = pool[static_cast<size_t>(i)];
    answer_ = digits_[static_cast<size_t>(rnd.rangeInt(0, kKeys))];
    for (int i = 1; i <= kKeys; ++i)
        if (mg::SceneObject* k = find("GateKey" + std::to_string(i)); k && k->sprite())
            k->sprite()->setSprite("Key" + std::to_string(digitOn(i)));
    if (mg::SceneObject* w = find("GateWord"); w && w->sprite()) w->sprite()->setSprite("Word" + std::to_string(answer_));
    holding_ = 0;
    held_ = 0;
    closing_ = false;
    showHold();
    // The banner sits above the scene and leads out of the app: not while the gate is up.
    MobAdsNetwork* ads = MobAdsNetwork::instance;
    bannerWasShown_ = ads && ads->bannerShown();
    if (bannerWasShown_) ads->HideBanner();
    object().setActive(true);
    followCamera();
}

void ParentalGate::Close() {
    onPass_ = nullptr;
    closing_ = false;
    if (bannerWasShown_)
        if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->showBanner();
    bannerWasShown_ = false;
    holding_ = 0;
    held_ = 0;
    object().setActive(false);
}

void ParentalGate::followCamera() {
    if (mg::SceneObject* cam = engine().mainCamera()) {
        mg::Vec3 c = cam->position();
        object().setPosition({c.x, c.y, c.z + 10 + kGateZ});
    }
}

int ParentalGate::keyUnder(mg::Vec2 screen, bool& onClose) const {
    onClose = false;
    auto hit = engine().physics().raycast(engine().screenRay(screen), std::numeric_limits<float>::infinity());
    if (!hit) return 0;
    if (hit->object->name() == "GateClose") onClose = true;
    for (int i = 1; i <= kKeys; ++i)
        if (hit->object->name() == "GateKey" + std::to_string(i)) return i;
    return 0;
}

void ParentalGate::showHold() {
    mg::SceneObject* bar = find("GateBar");
    if (!bar || !bar->sprite()) return;
    mg::SceneObject* key = holding_ ? find("GateKey" + std::to_string(holding_)) : nullptr;
    float w = key ? kKeySize * std::min(1.0f, held_ / kHoldSeconds) : 0;
    if (key) bar->localPosition = {key->localPosition.x - kKeySize / 2, kBarY, bar->localPosition.z};
    bar->sprite()->setDrawSize(w, kBarHeight);
}

void ParentalGate::update() {
    followCamera();
    const mg::InputState& in = engine().input();
    bool onClose = false;
    if (in.pressed) {
        int key = keyUnder(in.pressPosition, onClose);
        // A wrong number fails the gate, the close button cancels it; either
        // closes it once the finger lifts, so this press never reaches the scene.
        closing_ = onClose || (key && digitOn(key) != answer_);
        holding_ = closing_ ? 0 : key;
        held_ = 0;
    } else if (holding_) {
        // The count goes on only while the finger stays down on the key.
        if (!in.held || keyUnder(in.pointer, onClose) != holding_) {
            holding_ = 0;
            held_ = 0;
        } else {
            held_ += engine().deltaTime();
        }
    }
    if (closing_ && !in.held) {
        Close();
        return;
    }
    showHold();
    if (holding_ && held_ >= kHoldSeconds) {
        Action pass = std::move(onPass_);
        Close();
        if (pass) pass();
    }
}

} // namespace game
