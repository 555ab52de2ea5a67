// The engine-parts stage (scene 7), class Engine: the name its scene file and its drag behaviour use.
#pragma once
#include "assembly/part_stage.h"
#include "platform/core/object_ref.h"
#include "shell/loading_gate.h"

namespace game {

// Behind the loading gate, the ten parts "Engine" 1 to 10 are placed strictly in
// order onto "EngineP" 1 to 10, each made draggable only when the one before it
// has locked in. GameManager::enginePart is the number of the part to place next
// (11 once all are placed) and starts at 1 with every visit. NextScene goes on to
// the workshop.
class Engine : public PartStage {
    MG_CLASS(Engine)
    Engine();
public:
    bool isOk = false;
    mg::ObjectRef Obj, bar, loadingad, loading, nextBtn;

    void start() override;
    void update() override {
        gate_.progress();
        answerWaitingPress();
    }
    void nextbtn() { gate_.close(); }
    // Called by the placed part's drag behaviour: on to the next part.
    void AgainD() { advance(); }
    std::optional<Hint> hint() const override { return gate_.blocks() ? gate_.hint() : PartStage::hint(); }

    const LoadingGate& gate() const { return gate_; }
    static const PartStageSpec kSpec;
    static std::vector<RequiredObject> requiredObjects();

private:
    LoadingGate gate_{*this, isOk, Obj, bar, loadingad, loading, nextBtn};
};

} // namespace game
