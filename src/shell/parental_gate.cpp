/*
 * Builds the card of digits once, keeps it across scene loads, and runs a stored action when the
 * four typed digits match the four drawn ones. A request goes through ask, which finds or builds
 * the gate, and then open, which draws the digits and shows the card. From there update turns
 * touches into digits, press judges the fourth one, and showEntry and showWait redraw the card
 * from the fields. The root object's active flag is the record of the gate being up. Closing
 * leaves the count of wrong answers and a running wait as they are.
 */
#include "shell/parental_gate.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/i18n/texts.h"
#include "shell/advert_free_screens.h"

namespace game {

MG_BEHAVIOUR(ParentalGate) { info.message<&ParentalGate::Close>("Close"); }

namespace {
constexpr const char* kRoot = "ParentalGate";
constexpr float kGateZ = -6.0f; // in front of every scene's own objects and panels
constexpr int kOrder = 900;     // drawn over everything of the scene
// The card's rows, top to bottom (world units from its middle).
constexpr float kWordX[] = {-2.85f, -0.95f, 0.95f, 2.85f};
constexpr float kTitleY = 2.29f, kAskY = 1.52f, kWordY = 1.0f, kSlotY = 0.36f, kWrongY = -2.4f;
constexpr float kWordBox = 1.8f; // each word's room: a quarter of the card
// Two rows of five keys, each a sixth of the view's height: a finger hits them.
constexpr float kKeyRowY[] = {-0.58f, -1.68f};
// Keys 1.0 wide at steps of 1.15 leave 0.15 between neighbours, so no two colliders overlap; the
// rows, 1.1 apart, leave 0.1.
constexpr float kKeyGap = 1.15f, kKeySize = 1.0f, kKeyPressed = 0.9f;
constexpr float kCloseX = 3.72f, kCloseY = 2.3f;
constexpr float kLockY = 0.55f, kTimeY = -0.95f, kDigitW = 0.5f, kColonW = 0.3f;

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

constexpr mg::Colour kInk{0.169f, 0.176f, 0.259f, 1}, kWhite{1, 1, 1, 1}, kPurple{0.616f, 0.553f, 0.945f, 1},
    kRed{0.937f, 0.310f, 0.310f, 1}, kNone{0, 0, 0, 0};

// A line of the card in the run's language: its key, its box (w wide) and its
// letters' size, all in world units.
mg::SceneObject& words(mg::Engine& e, mg::SceneObject& parent, const std::string& name, const std::string& key,
                       int order, mg::Vec3 at, float w, float size, mg::Colour colour, mg::Colour outline = kNone) {
    mg::SceneObject& o = e.createObject(name, &parent);
    o.localPosition = at;
    mg::Text& t = o.addText();
    t.setKey(key);
    t.width = w;
    t.height = size * 1.2f;
    t.size = size;
    t.colour = colour;
    t.outline = outline;
    t.order = order;
    return o;
}

// A sprite of the gate's collection. With the default collider of 0 it gets no collider at all, so
// a press on a slot or the card is not caught by it.
mg::SceneObject& part(mg::Engine& e, mg::SceneObject& parent, const std::string& name, const std::string& sprite,
                      int order, mg::Vec3 at, float collider = 0) {
    mg::SceneObject& o = e.createObject(name, &parent);
    o.localPosition = at;
    mg::Sprite& s = o.addSprite();
    s.collection = "gate";
    s.order = order;
    s.setSprite(sprite);
    if (collider > 0) o.addCollider(mg::ColliderKind::Box3D).size = {collider, collider, 0.2f};
    return o;
}

// The key of a digit: 1 to 5 on the top row, 6 to 9 and 0 below, as on a phone's pad.
mg::Vec3 keyPlace(int digit) {
    // Slots count 0 to 9 along both rows. Digit 7 is slot 6: column 1, x = -1.15, second row;
    // digit 0 is slot 9, the last place of that row.
    int slot = digit == 0 ? 9 : digit - 1;
    return {(static_cast<float>(slot % 5) - 2) * kKeyGap, kKeyRowY[slot / 5], -0.3f};
}

// The object names given here are the ones findParts and update look for, so a rename has to be
// made in both places.
ParentalGate& build(mg::Engine& e) {
    mg::SceneObject& root = e.createObject(kRoot);
    root.localPosition = {0, 0, kGateZ};
    // A shade over the whole view (and past it, whatever the letterbox): the
    // game behind cannot be pressed while the gate is up.
    mg::SceneObject& shade = part(e, root, "GateShade", "Shade", kOrder, {0, 0, 0});
    shade.addCollider(mg::ColliderKind::Box3D).size = {40, 20, 0.2f};
    part(e, root, "GateCard", "Card", kOrder + 1, {0, 0, -0.1f});
    words(e, root, "GateTitle", "gate.title", kOrder + 2, {0, kTitleY, -0.2f}, 6.0f, 0.46f, kWhite, kInk);
    words(e, root, "GateAsk", "gate.ask", kOrder + 2, {0, kAskY, -0.2f}, 7.4f, 0.36f, kInk);
    for (int i = 0; i < ParentalGate::kDigits; ++i) {
        // The digit0 key only fills the text until newChallenge sets the drawn digit's own key.
        words(e, root, numbered("GateWord", i + 1), "gate.digit0", kOrder + 2, {kWordX[i], kWordY, -0.2f}, kWordBox,
              0.42f, kPurple, kInk);
        part(e, root, numbered("GateSlot", i + 1), "Slot", kOrder + 2, {kWordX[i], kSlotY, -0.2f});
    }
    for (int d = 0; d <= 9; ++d)
        part(e, root, numbered("GateKey", d), numbered("Key", d), kOrder + 2, keyPlace(d), kKeySize);
    words(e, root, "GateWrong", "gate.wrong", kOrder + 3, {0, kWrongY, -0.3f}, 7.6f, 0.36f, kRed).setActive(false);
    // The lock lines and the clock share one parent, so a single setActive shows or hides them
    // together. Their places are relative to it: the clock's kTimeY - kLockY is -1.5, which lands
    // at -0.95 on the card.
    mg::SceneObject& wait = e.createObject("GateWait", &root);
    wait.localPosition = {0, kLockY, -0.2f};
    words(e, wait, "GateLocked1", "gate.locked1", kOrder + 2, {0, 0.3f, 0}, 7.4f, 0.38f, kInk);
    words(e, wait, "GateLocked2", "gate.locked2", kOrder + 2, {0, -0.26f, 0}, 7.4f, 0.38f, kInk);
    for (int i = 1; i <= 4; ++i) part(e, wait, numbered("GateTime", i), "Digit0", kOrder + 3, {0, kTimeY - kLockY, -0.1f});
    part(e, wait, "GateColon", "Colon", kOrder + 3, {0, kTimeY - kLockY, -0.1f});
    wait.setActive(false);
    part(e, root, "GateClose", "Close", kOrder + 3, {kCloseX, kCloseY, -0.3f}, 0.8f);
    // Needed for more than the wait: of searches the kept roots only, so without this the next ask
    // would build a second gate.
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

bool ParentalGate::isUp(const mg::Engine& engine) {
    const ParentalGate* g = of(engine);
    return g && g->isOpen();
}

void ParentalGate::ask(mg::Engine& engine, Action onPass) {
    ParentalGate* gate = of(engine);
    if (!gate) gate = &build(engine);
    // The new action is dropped here, and the one already stored keeps its claim on the answer.
    if (gate->isOpen()) return;
    gate->open(std::move(onPass));
}

bool ParentalGate::isOpen() const { return object().activeSelf(); }

std::string ParentalGate::words() const {
    const mg::Texts* texts = engine().textsIfSet();
    std::string s;
    for (int d : challenge_) {
        const std::string key = numbered("gate.digit", d);
        // Without texts the bare key stands in for the word, so the list still has four entries.
        s += (s.empty() ? "" : ", ") + (texts ? texts->get(key) : key);
    }
    return s;
}

// The -1 that stands for no wait also comes out as 0 here.
double ParentalGate::waitLeft() const { return std::max(0.0, waitUntil_ - engine().time()); }

// Any number outside 0 to 9 gives null, so callers must check.
mg::SceneObject* ParentalGate::key(int digit) const {
    return digit >= 0 && digit <= 9 ? parts_.keys[static_cast<size_t>(digit)] : nullptr;
}

// Looks through direct children only, which is why the clock's parts, one level down under
// GateWait, need their own loop. A part that is not found stays null, and the drawing code skips
// it.
void ParentalGate::findParts() {
    auto child = [this](const std::string& name) {
        for (mg::SceneObject* c : object().children())
            if (c->name() == name) return c;
        return static_cast<mg::SceneObject*>(nullptr);
    };
    for (int d = 0; d <= 9; ++d) parts_.keys[static_cast<size_t>(d)] = child(numbered("GateKey", d));
    for (int i = 0; i < kDigits; ++i) {
        parts_.words[static_cast<size_t>(i)] = child(numbered("GateWord", i + 1));
        parts_.slots[static_cast<size_t>(i)] = child(numbered("GateSlot", i + 1));
    }
    parts_.ask[0] = child("GateAsk");
    parts_.wrong = child("GateWrong");
    parts_.wait = child("GateWait");
    if (parts_.wait)
        for (mg::SceneObject* c : parts_.wait->children()) {
            if (c->name() == "GateColon") parts_.colon = c;
            for (int i = 1; i <= 4; ++i)
                if (c->name() == numbered("GateTime", i)) parts_.time[static_cast<size_t>(i - 1)] = c;
        }
}

// A wait still running from an earlier opening is not cleared, so showWait may bring up the clock
// at once instead of the keys. The advert screens are told last, when isOpen already gives the new
// answer.
void ParentalGate::open(Action onPass) {
    if (!parts_.wait) findParts();
    onPass_ = std::move(onPass);
    newChallenge();
    wrongShown_ = false;
    object().setActive(true);
    showEntry();
    showWait();
    followCamera();
    AdvertFreeScreens::changed(engine());
}

void ParentalGate::newChallenge() {
    mg::Random& rnd = engine().random();
    // Each digit is drawn on its own, so the same one may come up more than once.
    for (int& d : challenge_) d = rnd.rangeInt(0, 10);
    entered_ = 0;
    for (size_t i = 0; i < kDigits; ++i)
        if (mg::SceneObject* w = parts_.words[i]; w && w->text()) w->text()->setKey(numbered("gate.digit", challenge_[i]));
}

void ParentalGate::Close() {
    // Dropping the action is what makes closing a cancel; press moves it out beforehand when the
    // answer was right.
    onPass_ = nullptr;
    entered_ = 0;
    pressedKey_ = -1;
    object().setActive(false);
    AdvertFreeScreens::changed(engine());
}

void ParentalGate::followCamera() {
    if (mg::SceneObject* cam = engine().mainCamera()) {
        mg::Vec3 c = cam->position();
        // The depth is taken from the camera, always 4 units further along z: a camera at z = -10
        // puts the gate at kGateZ, -6.
        object().setPosition({c.x, c.y, c.z + 10 + kGateZ});
    }
}

void ParentalGate::press(int digit) {
    wrongShown_ = false;
    // entered_ is below kDigits on every call, because the fourth digit sets it back to 0 before
    // the answer is judged.
    typed_[static_cast<size_t>(entered_++)] = digit;
    if (entered_ < kDigits) return;
    entered_ = 0;
    if (typed_ == challenge_) {
        wrongInARow_ = 0;
        waits_ = 0;
        // Taken out before Close, which empties onPass_, and run after it, so the action finds the
        // gate down and the advert screens already told.
        Action pass = std::move(onPass_);
        Close();
        if (pass) pass();
        return;
    }
    wrongShown_ = true;
    // The first and second wrong answers return here with the same challenge still standing; the
    // third goes on to start a wait.
    if (++wrongInARow_ < kTriesBeforeWait) return;
    wrongInARow_ = 0;
    // waits_ is 0 for the first wait, giving 60 seconds, then 120, 240 and so on. The seventh
    // reaches the limit of 3840, and later ones are cut to it.
    waitUntil_ = engine().time() + std::min(kLongestWait, kFirstWait * std::pow(2.0, waits_));
    ++waits_;
}

void ParentalGate::showEntry() {
    for (int i = 0; i < kDigits; ++i)
        if (mg::SceneObject* s = parts_.slots[static_cast<size_t>(i)]; s && s->sprite())
            s->sprite()->setSprite(i < entered_ ? "SlotFull" : "Slot");
    for (int d = 0; d <= 9; ++d)
        if (mg::SceneObject* k = key(d)) {
            float scale = d == pressedKey_ ? kKeyPressed : 1.0f;
            k->localScale = {scale, scale, 1};
        }
    // During a wait the lock lines take over, so the wrong-answer line stays hidden even though
    // its flag is set.
    if (parts_.wrong) parts_.wrong->setActive(wrongShown_ && waitLeft() <= 0);
}

// During a wait the keys and the words give way to the time left, as M:SS.
void ParentalGate::showWait() {
    const double left = waitLeft();
    // A generic lambda, since the lists are arrays of different lengths.
    auto ask = [&](auto& list) {
        for (mg::SceneObject* o : list)
            if (o) o->setActive(left <= 0);
    };
    ask(parts_.keys);
    ask(parts_.words);
    ask(parts_.slots);
    ask(parts_.ask);
    mg::SceneObject* wait = parts_.wait;
    if (!wait) return;
    wait->setActive(left > 0);
    if (left <= 0) return;
    // Rounded up, so the clock shows 0:01 through the last second and never 0:00. The tiny
    // subtraction keeps a rounding error just above a whole second from adding another.
    const int secs = static_cast<int>(std::ceil(left - 1e-9));
    const std::string text = std::to_string(secs / 60) + ":" + (secs % 60 < 10 ? "0" : "") + std::to_string(secs % 60);
    // The clock is centred by its full width. "1:05" is three digits and a colon, 1.8 wide, so x
    // starts at -0.9 and the first digit's middle is at -0.65.
    float width = 0;
    for (char c : text) width += c == ':' ? kColonW : kDigitW;
    float x = -width / 2;
    size_t digit = 0;
    auto place = [&](mg::SceneObject* o, float w, const std::string& sprite) {
        if (!o) return;
        o->setActive(true);
        o->localPosition.x = x + w / 2;
        if (o->sprite()) o->sprite()->setSprite(sprite);
        x += w;
    };
    for (char c : text) {
        if (c == ':') place(parts_.colon, kColonW, "Colon");
        else if (digit < parts_.time.size()) place(parts_.time[digit++], kDigitW, numbered("Digit", c - '0'));
    }
    // A time below ten minutes uses three digits, so the fourth object, perhaps left from a longer
    // time, is hidden.
    for (; digit < parts_.time.size(); ++digit)
        if (parts_.time[digit]) parts_.time[digit]->setActive(false);
}

void ParentalGate::update() {
    followCamera();
    if (engine().takeBack()) {
        Close();
        return;
    }
    const mg::InputState& in = engine().input();
    if (in.pressed) {
        auto hit = engine().physics().raycast(engine().screenRay(in.pressPosition), std::numeric_limits<float>::infinity());
        // Tested before the wait is looked at, so the card can be closed while the keys are
        // locked.
        if (hit && hit->object->name() == "GateClose") {
            Close();
            return;
        }
        // A press counts where the finger lands; how long it stays makes no difference.
        pressedKey_ = -1;
        if (waitLeft() <= 0)
            for (int d = 0; d <= 9; ++d)
                if (hit && hit->object == key(d)) {
                    pressedKey_ = d;
                    press(d);
                    // A right answer has closed the gate inside press, so nothing below may redraw
                    // it.
                    if (!isOpen()) return; // passed
                }
    }
    if (!in.held) pressedKey_ = -1;
    // A wait that has run out brings the keys back with a new challenge.
    if (waitUntil_ >= 0 && waitLeft() <= 0) {
        // Back to -1 so that this runs once for each wait; otherwise every later frame would draw
        // new digits and wipe what was typed.
        waitUntil_ = -1;
        wrongShown_ = false;
        newChallenge();
    }
    // Drawn last, so this frame's press, or the end of a wait, shows at once.
    showEntry();
    showWait();
}

} // namespace game
