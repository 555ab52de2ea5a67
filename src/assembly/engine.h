#pragma once
#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/routine.h"
#include "shell/loading_gate.h"
#include "shell/required_object.h"
#include "shell/stage.h"

namespace game {

// The engine stage, behind the loading gate: the ten parts "Engine" 1 to 10 are
// placed strictly in order onto "EngineP" 1 to 10, each made draggable only when
// the one before it has locked in. GameManager::enginePart is the number of the
// part to place next (11 once all are placed) and starts at 1 with every visit.
class Engine : public Stage {
    MG_CLASS(Engine)
public:
    static constexpr int kParts = 10;

    bool isOk = false;
    mg::ObjectRef Obj, bar, loadingad, loading, nextBtn;

    void start() override;
    void update() override { gate_.progress(); }
    void NextScene();
    void nextbtn() { gate_.close(); }
    // Called by the placed part's drag behaviour: on to the next part.
    void AgainD();

    const LoadingGate& gate() const { return gate_; }
    static const std::vector<RequiredObject>& requiredObjects();

private:
    mg::Routine box1Set();
    void makeDraggable(int part);

    LoadingGate gate_{*this, isOk, Obj, bar, loadingad, loading, nextBtn};
};

} // namespace game
