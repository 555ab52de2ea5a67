// The final showcase (scene 4), class Final: the name its scene file uses.
#pragma once
#include <string>
#include <vector>

#include "platform/core/object_ref.h"
#include "shell/hint_source.h"
#include "shell/loading_gate.h"
#include "shell/required_object.h"
#include "shell/stage.h"

namespace game {

// The end of a play-through: the finished bike in the chosen colour rolls in
// behind the loading gate, drives off with the camera, and home and replay fly in.
class Final : public Stage, public HintSource {
    MG_CLASS(Final)
public:
    bool isOk = false;
    mg::ObjectRef Obj, bar, loadingad, loading, nextBtn;
    mg::ObjectRef iconad;

    void start() override;
    void update() override { gate_.progress(); }

    // Sets the sprite of the object named Name to ChangeName in its own collection.
    void ChangeSprite(const std::string& Name, const std::string& ChangeName);
    // The gate's next button: starts the showcase, then hides the panel.
    void nextbtn();
    void Bike2M();
    void BtnsM();
    void Home();
    void Replay();
    // The game-state reset that ends a play-through.
    void res();

    const LoadingGate& gate() const { return gate_; }
    // Behind the gate: the replay button once it flies into view.
    std::optional<Hint> hint() const override;
    static const std::vector<RequiredObject>& requiredObjects();

private:
    void rollIn();

    LoadingGate gate_{*this, isOk, Obj, bar, loadingad, loading, nextBtn,
                      {.multiTouchOff = true, .hideBannerWhenFull = true, .hideBannerOnClose = false}};
};

} // namespace game
