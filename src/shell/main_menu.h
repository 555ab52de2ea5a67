#pragma once
#include <string>
#include <vector>

#include "platform/core/object_ref.h"
#include "shell/hint_source.h"
#include "shell/required_object.h"
#include "shell/stage.h"

namespace game {

// The home scene's menu: the title drops in and the play and rate buttons fly in
// after it; a consent panel stays up until a grown-up answers it once, and the
// answer is kept in the settings store ("Concent": the panel was answered,
// "ConsentSet": 1 personalised adverts, 0 not). Adverts start a second after the
// answer. Rate and the website leave the app, so they ask the parental gate first.
class MainMenu : public Stage, public HintSource {
    MG_CLASS(MainMenu)
public:
    // --- editor fields ---
    mg::ObjectRef privacyBtnCheck; // the consent panel
    // Where rate and weblink go; real addresses are set in the scene.
    std::string storeUrl = "https://play.google.com/store/apps/details?id=com.example.placeholder";
    std::string websiteUrl = "https://www.example.com/";

    void start() override;
    void update() override;

    // --- button actions ---
    void Play();
    void rate();
    void weblink();
    void okBtn();
    // The consent panel's "no": answered, without personalised adverts. The
    // consent panel behaviour on the same object stores the 0.
    void Decline();
    void privacyBtn();

    // --- the entrance and the delayed adverts, called by name ---
    void StartMenuObjects();
    void BtnsM();
    void Banner_Ad();

    // The addresses the menu opens: https or a store link, without spaces, quotes
    // or control characters. Anything else is not opened, gate or no gate.
    static bool openable(const std::string& url);
    // The play button, from when it flies into view while it takes presses (not
    // under the consent panel or the parents' corner).
    std::optional<Hint> hint() const override;
    static const std::vector<RequiredObject>& requiredObjects();

private:
    void answered();
    void setMenuButtons(bool on);
    void leaveTo(const std::string& url);
};

} // namespace game
