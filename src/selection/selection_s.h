#pragma once
#include "platform/core/object_ref.h"
#include "shell/hint_source.h"
#include "shell/loading_gate.h"
#include "shell/required_object.h"
#include "shell/stage.h"

namespace mg {
class SceneObject;
}

namespace game {

// The bike colour choice: a strip of four bikes 10 units apart behind the loading
// gate, slid one bike at a time by the "Next" and "Back" arrows.
class SelectionS : public Stage, public HintSource {
    MG_CLASS(SelectionS)
public:
    static constexpr float kBikeSpacing = 10.0f;
    static constexpr int kLastBike = 3;

    int Up = 0;   // strip position, 0 (first bike) to 3
    int Down = 0; // always -Up
    bool isOk = false;
    mg::ObjectRef Obj, bar, loadingad, loading, nextBtn;

    void start() override;
    void update() override { gate_.progress(); }

    void NextMover();
    void BackMover();
    // Stores the bike's colour number as given (1 to 4 have a colour) and goes on.
    void BikeSelect(int Num);
    void nextbtn() { gate_.close(); }

    const LoadingGate& gate() const { return gate_; }
    // Behind the gate: a tap on the bike in the middle, once the strip is still.
    std::optional<Hint> hint() const override;
    static const std::vector<RequiredObject>& requiredObjects();

private:
    void slide();
    static void setArrow(mg::SceneObject* arrow, bool on);

    float stripStartX_ = 0;
    LoadingGate gate_{*this, isOk, Obj, bar, loadingad, loading, nextBtn};
};

} // namespace game
