#include "workshop/drag_bike.h"

#include "effects/guide_arrow.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shell/game_manager.h"
#include "workshop/workshop_stage.h"

namespace game {

MG_BEHAVIOUR(DragBike) {
    info.field<&DragBike::offset>("offset").field<&DragBike::pos>("pos").field<&DragBike::Sort>("Sort");
}

namespace {
struct Step {
    bool GameManager::*flag;
    const char* tool;
    float grabX, grabY;          // the arrow while the tool is held: the spot on the bike
    float x0, y0, x1, y1;        // the zone: left, bottom, right, top
    float lockX, lockY;          // where the tool works
    void (Bike::*action)();
    float releaseX, releaseY;    // the arrow after a drop elsewhere: above the tool
};

// In the order every handler walks them.
constexpr Step kSteps[] = {
    {&GameManager::Wranch1, "Wranch", -2.045356f, -1.021552f, -3.041f, -2.626f, -1.3f, -0.69f, -1.962492f,
     -1.765133f, &Bike::WranchW, 3.752761f, 1.066412f},
    {&GameManager::Drill1, "Drill", -1.123544f, -0.687562f, -2.296f, -2.527f, -0.643f, -1.008f, -1.108412f,
     -1.644451f, &Bike::DrillW, 3.565673f, 0.9155893f},
    {&GameManager::Drill2, "Drill", -0.7067592f, -0.5388556f, -1.51f, -2.07f, 0.16f, -0.58f, -0.7316076f,
     -1.491445f, &Bike::DrillW, 3.565673f, 0.9155893f},
    {&GameManager::Hammer1, "Hammer", -0.4123481f, -0.4953923f, -1.07f, -2.18f, 0.45f, -0.54f, 0.7817783f,
     -1.743556f, &Bike::Hammer, 3.721452f, 1.147536f},
    {&GameManager::Hammer2, "Hammer", -1.734657f, 0.4580499f, -2.939f, -1.062f, -0.832f, 0.349f, -0.7471974f,
     -0.8266326f, &Bike::Hammer, 3.721452f, 1.147536f},
    {&GameManager::Hammer3, "Hammer", 0.3755958f, -0.1360987f, -0.06f, -1.96f, 2.05f, 0.11f, 1.532625f,
     -1.592874f, &Bike::Hammer, 3.721452f, 1.147536f},
    {&GameManager::Hammer4, "Hammer", -0.2390405f, 0.3760983f, -0.99f, -1.14f, 0.96f, 0.7f, 0.9291375f,
     -0.9009395f, &Bike::Hammer, 3.721452f, 1.147536f},
    {&GameManager::Hammer5, "Hammer", 1.174623f, 0.4375623f, 0.24f, -1.35f, 2.09f, 0.49f, 2.388646f, -1.139513f,
     &Bike::Hammer, 3.721452f, 1.147536f},
    {&GameManager::Drill3, "Drill", 0.551283f, 0.2861797f, -0.02f, -0.87f, 1.77f, 0.54f, 0.5823953f, -0.4446824f,
     &Bike::DrillW, 3.565673f, 0.9155893f},
};

bool set(const Step& s) { return GameManager::Instance().*s.flag; }
} // namespace

bool DragBike::waitingZone(const std::string& tool, mg::Vec3& centre) {
    for (const Step& s : kSteps)
        if (set(s) && tool == s.tool) {
            centre = {(s.x0 + s.x1) / 2, (s.y0 + s.y1) / 2, 0};
            return true;
        }
    return false;
}

void DragBike::start() {
    mg::SceneObject& self = object();
    pos = self.localPosition;
    if (mg::Sprite* s = self.sprite()) Sort = s->order;
}

void DragBike::pickUp() {
    for (const Step& s : kSteps) {
        if (!set(s) || object().name() != s.tool) continue;
        GuideArrow::pointDown(engine(), s.grabX, s.grabY);
        if (mg::Sprite* sp = object().sprite()) sp->order = 50;
    }
}

void DragBike::follow(const mg::Vec3& p) { object().localPosition = {p.x, p.y, 0}; }

void DragBike::targetTest() {
    // A flag cleared by one lock-in is read afresh by the rows after it.
    for (const Step& s : kSteps)
        if (set(s)) Rect(s.tool, s.x0, s.y0, s.x1, s.y1, s.lockX, s.lockY);
}

void DragBike::Rect(const std::string& name, float PosX, float PosY, float PosX2, float PosY2, float PositionSet1,
                    float PositionSet2) {
    mg::SceneObject& self = object();
    const mg::Vec3 P = self.position();
    if (self.name() != name || !(PosX < P.x && PosY < P.y && PosX2 > P.x && PosY2 > P.y)) return;
    // The collider is switched off rather than removed: the tool's next step
    // switches it on again before it adds a fresh drag behaviour.
    self.removeBehaviour(this);
    if (mg::Collider* c = self.collider()) c->enabled = false;
    GuideArrow::hide(engine());
    self.localPosition = {PositionSet1, PositionSet2, 0};
    mg::SceneObject* bikeObject = engine().find("Bike");
    Bike* bike = bikeObject ? bikeObject->get<Bike>() : nullptr;
    for (const Step& s : kSteps) {
        if (!set(s) || self.name() != s.tool) continue;
        if (bike) (bike->*s.action)();
        GameManager::Instance().*s.flag = false;
    }
}

void DragBike::putBack() {
    for (const Step& s : kSteps) {
        if (!set(s) || object().name() != s.tool) continue;
        GuideArrow::pointDown(engine(), s.releaseX, s.releaseY);
        if (mg::Sprite* sp = object().sprite()) sp->order = Sort;
        object().localPosition = pos;
    }
}

} // namespace game
