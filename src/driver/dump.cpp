#include "driver/dump.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "ads/mob_ads_network.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/i18n/texts.h"
#include "platform/services/settings.h"
#include "shell/game_manager.h"
#include "shell/garage.h"
#include "shell/idle_hint.h"
#include "shell/parental_gate.h"
#include "shell/vorn_button.h"

namespace mg {
namespace {
using nlohmann::json;

json v3(const Vec3& v) { return json::array({v.x, v.y, v.z}); }

// The keys "sprite", "text", "collider" and "button" exist only when the object has that part,
// while "behaviours" is there even when empty. The parent is given by name alone, which does not
// tell apart two parents of the same name.
json objectState(const SceneObject& o, const Texts* texts) {
    json j = {{"name", o.name()},
              {"tag", o.tag()},
              {"active", o.activeSelf()},
              {"activeInHierarchy", o.activeInHierarchy()},
              {"parent", o.parent() ? json(o.parent()->name()) : json(nullptr)},
              {"position", v3(o.position())},
              {"localPosition", v3(o.localPosition)},
              {"rotation", v3(o.rotation())},
              {"scale", v3(o.localScale)},
              {"children", o.childCount()}};
    if (const Sprite* s = o.sprite())
        j["sprite"] = {{"name", s->name}, {"alpha", s->colour.a}, {"order", s->order}, {"width", s->width}, {"height", s->height}};
    if (const Text* t = o.text()) j["text"] = {{"key", t->key}, {"text", t->shown(texts)}};
    if (const Collider* c = o.collider()) j["collider"] = {{"enabled", c->enabled}};
    json bs = json::array();
    // A behaviour waiting for removal is still in the object's list; skipping it keeps the dump to
    // those that will stay.
    for (auto& b : o.behaviours())
        if (!b->removalPending()) bs.push_back({{"type", b->classInfo().name()}, {"enabled", b->enabled()}});
    j["behaviours"] = bs;
    if (const auto* btn = o.get<game::VornButton>())
        j["button"] = {{"touchDown", btn->TouchDown}, {"touchUp", btn->TouchUp}, {"number", btn->ObjectNumber}, {"enabled", btn->enabled()}};
    return j;
}

// An empty hint and one whose subject no longer resolves both give null. "from" is where the
// subject stands at the time of the dump.
json hintJson(const std::optional<game::Hint>& h) {
    const SceneObject* subject = h ? h->subject.get() : nullptr;
    if (!subject) return nullptr;
    return {{"object", subject->name()},
            {"gesture", game::HintSource::gestureName(h->gesture)},
            {"from", v3(subject->position())},
            {"to", h->to ? v3(*h->to) : json(nullptr)}};
}

// The idle hand now: the hint it shows (which object, towards where, and where
// the hand is), the hint the stage offers (what the hand would show after an idle
// spell), and the last spoken line; each null where there is none.
void hintState(const Engine& engine, json& shown, json& offered, json& voice) {
    // Set before the early return, so that a scene without an idle hand still gives three nulls.
    shown = offered = voice = nullptr;
    const game::IdleHint* idle = game::IdleHint::in(engine);
    if (!idle) return;
    if (!idle->lastVoice().empty()) voice = {{"clip", idle->lastVoice()}, {"frame", idle->voiceFrame()}};
    offered = hintJson(idle->offered());
    shown = hintJson(idle->shown());
    // The test matters: indexing a null value by key turns it into an object, so a hint that is
    // not shown would come out holding only "hand".
    if (!shown.is_null()) shown["hand"] = v3(idle->object().position());
}
// The grown-ups' gate: whether it is up, the wait it is serving, and while it is
// up what it asks for (the digits, and the words the card shows).
json gateState(const Engine& engine) {
    const game::ParentalGate* g = game::ParentalGate::of(engine);
    // The same three keys as a closed gate gives, so a reader need not tell the two cases apart.
    if (!g) return {{"open", false}, {"waitLeft", 0.0}, {"wrongInARow", 0}};
    json j = {{"open", g->isOpen()}, {"waitLeft", g->waitLeft()}, {"wrongInARow", g->wrongInARow()}};
    if (g->isOpen()) {
        j["challenge"] = g->challenge();
        j["words"] = g->words();
        j["entered"] = g->entered();
    }
    return j;
}
// The child's finished bikes, newest first, as the settings keep them.
json garageState(const Engine& engine) {
    json list = json::array();
    if (const Settings* s = engine.settingsIfSet())
        for (const game::Garage::Bike& b : game::Garage::bikes(*s)) list.push_back({{"colour", b.colour}, {"day", b.day}});
    return list;
}
} // namespace

nlohmann::json gameStateJson(const game::GameManager& g) {
    json j = json::object();
    // The visitor is generic, so each field's type must be one that converts to JSON.
    game::GameManager::forEachField(g, [&](const char* name, const auto& value) { j[name] = value; });
    return j;
}

std::string dumpState(const Engine& engine) {
    // Starts as an object so that empty settings print as {} and not null.
    json settings = json::object();
    for (auto& [k, v] : engine.settings().all()) settings[k] = v;
    // Values for when no ad network exists; the counter of -1 marks that case.
    json ads = {{"initialised", false}, {"bannerShown", false}, {"interstitialLoaded", false},
                {"interstitialCounter", -1}, {"rewardedLoaded", false}};
    if (const game::MobAdsNetwork* a = game::MobAdsNetwork::instance)
        ads = {{"initialised", a->initialized},
               {"bannerShown", a->bannerShown()},
               {"interstitialLoaded", a->interstitialLoaded()},
               {"interstitialCounter", a->interstitialCounter},
               {"rewardedLoaded", a->rewardedLoaded()}};
    json objects = json::array(), texts = json::array();
    const Texts* table = engine.textsIfSet();
    engine.forEachObject([&](const SceneObject& o) {
        objects.push_back(objectState(o, table));
        // What a person can read now: the texts of the objects shown, in the
        // view (the exit dialog waits beside it).
        if (const Text* t = o.text(); t && o.activeInHierarchy() && !t->shown(table).empty()) {
            // Only the object's position is tested, not the extent of its words, and the edges
            // count as inside: on a screen 800 wide, x = 800 is listed and x = 801 is not.
            Vec2 at = engine.worldToScreen(o.position());
            if (at.x >= 0 && at.y >= 0 && at.x <= static_cast<float>(engine.screenWidth()) &&
                at.y <= static_cast<float>(engine.screenHeight()))
                texts.push_back(t->shown(table));
        }
    });
    json hint, offered, voice;
    hintState(engine, hint, offered, voice);
    // The library's default object sorts its keys, so the order written here is not the order in
    // the output.
    json root = {{"frame", engine.frame()},
                 {"time", engine.time()},
                 {"scene", engine.sceneIndex()},
                 {"game", gameStateJson(game::GameManager::Instance())},
                 {"settings", settings},
                 {"language", table ? json(std::string(table->code())) : json("en")},
                 {"texts", texts},
                 {"ads", ads},
                 {"gate", gateState(engine)},
                 {"garage", garageState(engine)},
                 {"hint", hint},
                 {"hintOffered", offered},
                 {"voice", voice},
                 {"objects", objects}};
    return root.dump(1);
}

bool writeDump(const Engine& engine, const std::string& path) {
    // Opening empties an existing file before the state is built.
    std::ofstream out(path, std::ios::trunc);
    if (!out) return false;
    out << dumpState(engine) << "\n";
    return static_cast<bool>(out);
}

} // namespace mg
