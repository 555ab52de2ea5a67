#pragma once
// The parents' corner: behind the parental gate, three switches kept in the
// settings store. "Sound" (absent: on) silences music, effects and the stages'
// spoken lines in every scene; "PlacingHelp" (absent: off) lets a tyre or engine part that the
// finger brings near its outline glide onto it; "TapToPlace" (absent: off) lets a
// tap pick a part up and a second tap put it down (see tap_to_place.h). A button
// empties the child's garage, once the question it asks is answered yes.
#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"

namespace mg {
class Engine;
class Settings;
} // namespace mg

namespace game {

class ParentsCorner : public mg::Behaviour {
    MG_CLASS(ParentsCorner)
public:
    static constexpr const char* kSound = "Sound";
    static constexpr const char* kPlacingHelp = "PlacingHelp";

    static bool soundOn(const mg::Settings& settings);
    static bool placingHelp(const mg::Settings& settings);
    // The engine's store says so (no store: off).
    static bool placingHelp(const mg::Engine& engine);
    // How near a released part must be to its outline, on both axes, for placing
    // help to carry it in.
    static constexpr float kHelpReach = 0.35f;
    // Mutes or unmutes the engine's audio device by the setting; at launch and
    // whenever the switch changes.
    static void applySound(mg::Engine& engine);

    mg::ObjectRef panel;

    void start() override;
    void update() override;
    // The corner button: the gate first.
    void OpenCorner();
    void SoundToggle();
    void HelpToggle();
    void TapToggle();
    void CloseCorner();
    // Emptying the child's garage: asked, then done or not.
    void AskEmptyGarage();
    void EmptyGarage();
    void KeepGarage();

private:
    void showSwitches();
    void setMenu(bool on);
};

} // namespace game
