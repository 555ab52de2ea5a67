#pragma once
// The parents' corner: behind the parental gate, the three switches of
// settings/corner_settings.h (sound, placing help, tap-to-place) and the
// language. A button empties the child's garage, once the question it asks is
// answered yes. A switch that could not be kept says so on the card.
#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"

namespace mg {
class Engine;
} // namespace mg

namespace game {

class ParentsCorner : public mg::Behaviour {
    MG_CLASS(ParentsCorner)
public:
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
    // The next language of the list, kept as the grown-ups' choice; the texts
    // change at once.
    void LanguageToggle();
    void CloseCorner();
    // Emptying the child's garage: asked, then done or not.
    void AskEmptyGarage();
    void EmptyGarage();
    void KeepGarage();

private:
    // Flips a switch; a store that could not keep the new value gets the old one
    // back, so the switch shows what is kept (and the log says so).
    void flip(const char* key, bool now);
    void showSwitches();
    void showNotKept(bool on);
    void setMenu(bool on);
};

} // namespace game
