#pragma once
// Tap-to-place, for children whose fingers cannot hold a drag: with the setting
// on, a tap on a draggable part picks it up (lifted, its outline shown, as while
// held) and a second tap anywhere moves it there and lets it go, through the
// same follow, target test and put-back as a drag (see DragBase). A tap on the
// picked part again puts it back. Its switch is CornerSettings::kTapToPlace
// (settings/corner_settings.h), off by default.
namespace game {

struct TapToPlace {
    // How far (screen pixels) a finger may travel between down and up and still tap.
    static constexpr float kSlop = 16.0f;
};

} // namespace game
