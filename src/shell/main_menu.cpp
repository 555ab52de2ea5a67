#include "shell/main_menu.h"

#include "platform/backend/app_services.h"
#include "shell/scene_registry.h"

namespace game {

MG_BEHAVIOUR(MainMenu) { info.message<&MainMenu::Play>("Play"); }

// The screen setup, every time the home scene starts.
void MainMenu::start() {
    mg::AppServices& app = engine().app();
    app.setFullScreen(false);
    engine().setMultiTouch(false);
    app.setSleepTimeoutNever();
}

void MainMenu::update() { engine().app().setOrientation(mg::Orientation::LandscapeLeft); }

void MainMenu::Play() { load(SceneRegistry::Selection); }

} // namespace game
