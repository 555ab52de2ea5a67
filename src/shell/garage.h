#pragma once
// The child's garage: every bike that reached the showcase is kept, newest first,
// the newest 24 of them, as integer keys of the settings store ("GarageColour1"
// and "GarageDay1" the newest, up to 24), all rewritten in one save. A slot whose
// keys are missing or out of range is dropped alone; the rest stay.
//
// On the home scene the garage door opens it: the shutter rolls up on the bikes
// standing in rows in their colours, a tap makes one ride across with its engine's
// sound, and the close button or the back key rolls the shutter down. An empty
// garage shows the outline of the first bike to come. Nothing in it leads out of
// the app, and no advert shows over it.
#include <array>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"
#include "platform/tween/easing.h"
#include "shell/voice_line.h"

namespace mg {
class Engine;
class Settings;
} // namespace mg

namespace game {

class Garage : public mg::Behaviour {
    MG_CLASS(Garage)
public:
    static constexpr int kKept = 24;
    static constexpr int kPerRow = 8;

    struct Bike {
        int colour = 0; // 1 blue, 2 green, 3 pink, 4 red
        long long day = 0; // days since 1970-01-01
        friend bool operator==(const Bike&, const Bike&) = default;
    };
    static std::vector<Bike> bikes(const mg::Settings& settings);
    // The newest first; the oldest beyond kKept goes.
    static void keep(mg::Settings& settings, Bike bike);
    static void empty(mg::Settings& settings);

    // --- editor fields ---
    mg::ObjectRef panel; // the garage's inside, with its shutter, bikes and close button

    void start() override;
    void update() override;

    // --- button actions and tween callbacks ---
    void OpenGarage();
    void CloseGarage();
    void RideBike(int slot);
    void ShutterUp();
    void ShutterDown();
    void BikeBack(int slot);
    void BikeHome(int slot);

    bool isOpen() const;

private:
    void standBikes();
    mg::SceneObject* bike(int slot) const;
    // A move of the bike in `slot` along its shelf, `then` called with the slot.
    void ride(mg::SceneObject& b, int slot, float toX, mg::EaseCurve curve, const char* then);

    std::array<bool, kKept + 1> riding_{};  // by slot, 1 to kKept
    std::array<float, kKept + 1> restX_{}; // where the scene stands each bike
    float shutterClosedY_ = 0;
    bool closing_ = false;
    VoiceLine voice_;
};

} // namespace game
