// The final showcase (scene 4), class Final: the name its scene file uses.
#include "selection/showcase.h"

#include "ads/mob_ads_network.h"
#include "platform/backend/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "selection/chosen_bike.h"
#include "shell/game_manager.h"
#include "shell/garage.h"
#include "shell/scene_registry.h"
#include "shell/scene_requirements.h"

namespace game {

// Bike2M and BtnsM are registered by name because the bike's tweens send those names as completion
// messages. A renamed method needs its string changed here and in the tween that sends it.
MG_BEHAVIOUR(Final) {
    LoadingGate::describe<Final>(info);
    info.field<&Final::iconad>("iconad")
        .message<&Final::Bike2M>("Bike2M")
        .message<&Final::BtnsM>("BtnsM")
        .message<&Final::Home>("Home")
        .message<&Final::Replay>("Replay");
}

namespace {
constexpr float kRoadY = -0.9497737f;
// The camera and the bike share this end x, so the drive finishes with the bike in the horizontal
// middle of the view. The buttons' 13.25 is then 3.86 to the right of that middle.
constexpr float kDriveEndX = 9.39f;
constexpr float kButtonsX = 13.25f, kReplayY = -0.68f; // where home and replay fly to
const char* const kTyres[] = {"Tyre1", "Tyre2"};
} // namespace

// The names here are those the steps below look up. Each lookup skips its step on null, so an
// absent object raises no error there; a new lookup belongs in this list too.
const std::vector<RequiredObject>& Final::requiredObjects() {
    static const std::vector<RequiredObject> list = {
        {"Bike", RequiredObject::Sprite},
        {"Tyre1"},
        {"Tyre2"},
        {"VornCamera", RequiredObject::Camera},
        {"HomeBtn", RequiredObject::Button},
        {"ReplayBtn", RequiredObject::Button},
    };
    return list;
}

void Final::start() {
    gate_.open(); // switches multi-touch off first
    // The colour is read once, before anything resets the game state, and serves both the picture
    // and the garage entry. A colour with no picture gives an empty name: the bike keeps its
    // sprite and nothing is kept.
    const int colour = GameManager::Instance().BikeClr;
    std::string sprite = ChosenBike::spriteFor(colour);
    if (!sprite.empty()) ChangeSprite("Bike", sprite);
    // The finished bike goes into the child's garage.
    if (mg::Settings* settings = engine().settingsIfSet(); settings && !sprite.empty()) {
        // With no app services attached, a default-made one supplies the day, so the garage entry
        // still gets one.
        const mg::AppServices* app = engine().appIfSet();
        Garage::keep(*settings, {.colour = colour, .day = app ? app->today() : mg::AppServices().today()});
    }
}

void Final::ChangeSprite(const std::string& Name, const std::string& ChangeName) {
    if (mg::SceneObject* o = find(Name); o && o->sprite()) o->sprite()->setSprite(ChangeName);
}

// Nothing moves until the gate runs this callback.
void Final::nextbtn() {
    gate_.close([this] { rollIn(); });
}

// The tyres loop without end and send no message, so BtnsM has to stop them. The bike's move
// carries the sequence: 3 seconds to x 0, then Bike2M. Without a bike neither later step would be
// reached.
void Final::rollIn() {
    mg::TweenService& tw = engine().tweens();
    for (const char* name : kTyres)
        if (mg::SceneObject* t = find(name))
            tw.start({.target = t,
                      .kind = mg::TweenKind::Rotate,
                      .z = -1080.0f,
                      .speed = 200.0f,
                      .curve = mg::EaseCurve::Linear,
                      .loop = mg::LoopMode::Loop});
    if (mg::SceneObject* bike = find("Bike"))
        tw.start({.target = bike,
                  .kind = mg::TweenKind::Move,
                  .x = 0.0f,
                  .y = kRoadY,
                  .duration = 3.0f,
                  .curve = mg::EaseCurve::Linear,
                  .onComplete = "Bike2M",
                  .onCompleteTarget = &object()});
}

// Camera and bike both take 4 seconds at an even pace, so they arrive together. The bike covers
// 9.39 units, about 2.35 a second, and only its move reports the end, so BtnsM runs once.
void Final::Bike2M() {
    mg::TweenService& tw = engine().tweens();
    if (mg::SceneObject* cam = find("VornCamera"))
        tw.start({.target = cam, .kind = mg::TweenKind::Move, .x = kDriveEndX, .y = 0.0f, .duration = 4.0f,
                  .curve = mg::EaseCurve::Linear});
    if (mg::SceneObject* bike = find("Bike"))
        tw.start({.target = bike,
                  .kind = mg::TweenKind::Move,
                  .x = kDriveEndX,
                  .y = kRoadY,
                  .duration = 4.0f,
                  .curve = mg::EaseCurve::Linear,
                  .onComplete = "BtnsM",
                  .onCompleteTarget = &object()});
}

// The delays of 0.1 and 0.2 seconds let replay follow home; the second one settles 1.2 seconds
// after this call.
void Final::BtnsM() {
    mg::TweenService& tw = engine().tweens();
    for (const char* name : kTyres)
        if (mg::SceneObject* t = find(name)) tw.stop(*t);
    if (mg::SceneObject* home = find("HomeBtn"))
        tw.start({.target = home, .kind = mg::TweenKind::Move, .x = 13.25f, .y = 0.638176f, .duration = 1.0f,
                  .delay = 0.1f, .curve = mg::EaseCurve::OutElastic});
    if (mg::SceneObject* replay = find("ReplayBtn"))
        tw.start({.target = replay, .kind = mg::TweenKind::Move, .x = kButtonsX, .y = kReplayY, .duration = 1.0f,
                  .delay = 0.2f, .curve = mg::EaseCurve::OutElastic});
    if (mg::SceneObject* icon = iconad.get()) icon->setActive(true);
}

// The gate's own hint comes first, so the replay button is not pointed at while the gate still
// blocks the scene.
std::optional<Hint> Final::hint() const {
    if (gate_.blocks()) return gate_.hint();
    return tapWhenInView(find("ReplayBtn"), "VoiceFinal");
}

void Final::res() { GameManager::Instance().reset(); }

// The gate is set not to hide the banner when it closes, so leaving does it here. The reset comes
// before the load, so the next scene starts from the initial values; the bike is already in the
// garage by then.
void Final::Home() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->HideBanner();
    res();
    load(SceneRegistry::Home);
}

void Final::Replay() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->HideBanner();
    res();
    load(SceneRegistry::Selection);
}

namespace {
// This object registers the scene during static initialisation. The list is a local static built
// on first call, so it is ready whatever order the files are initialised in.
StageRegistration registeredFinal(SceneRegistry::Final, "Final",
    [] { return std::vector<RequiredObject>(Final::requiredObjects()); });
} // namespace

} // namespace game
