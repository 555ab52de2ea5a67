#include "workshop/drag_bike.h"

#include <string>
#include <vector>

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
// A tool step: the tool, the flag that says it waits, what the stage does at its
// lock-in; its places are the scene's points <step>Grab (the arrow while the tool
// is held: the spot on the bike), <step>ZoneMin and <step>ZoneMax (the zone's
// lower left and upper right corners), <step>Lock (where the tool works), and
// the tool's own <tool>Arrow (the arrow after a drop elsewhere: above the tool).
// A tool whose working end lies away from its position (the hammer's face, up
// the handle from its grip) also locks when that end comes into the square
// <step>EndMin to <step>EndMax round its spot: a child brings a hammer head first.
struct Step {
    bool GameManager::*flag;
    const char* name;
    const char* tool;
    void (Bike::*action)();
    bool byEnd = false;
};

// In the order every handler walks them.
constexpr Step kSteps[] = {
    {&GameManager::Wranch1, "Wranch1", "Wranch", &Bike::WranchW},
    {&GameManager::Drill1, "Drill1", "Drill", &Bike::DrillW},
    {&GameManager::Drill2, "Drill2", "Drill", &Bike::DrillW},
    {&GameManager::Hammer1, "Hammer1", "Hammer", &Bike::Hammer, true},
    {&GameManager::Hammer2, "Hammer2", "Hammer", &Bike::Hammer, true},
    {&GameManager::Hammer3, "Hammer3", "Hammer", &Bike::Hammer, true},
    {&GameManager::Hammer4, "Hammer4", "Hammer", &Bike::Hammer, true},
    {&GameManager::Hammer5, "Hammer5", "Hammer", &Bike::Hammer, true},
    {&GameManager::Drill3, "Drill3", "Drill", &Bike::DrillW},
};

bool set(const Step& s) { return GameManager::Instance().*s.flag; }
// Open bounds, in 32-bit floats, in this order.
bool inside(const mg::Vec3& p, float x0, float y0, float x1, float y1) { return x0 < p.x && y0 < p.y && x1 > p.x && y1 > p.y; }
mg::Vec3 at(const mg::Engine& engine, const Step& s, const char* kind) { return engine.point(std::string(s.name) + kind); }
} // namespace

std::vector<std::string> DragBike::pointNames() {
    std::vector<std::string> names;
    for (const Step& s : kSteps) {
        for (const char* kind : {"Grab", "ZoneMin", "ZoneMax", "Lock"}) names.push_back(std::string(s.name) + kind);
        if (s.byEnd)
            for (const char* kind : {"EndMin", "EndMax"}) names.push_back(std::string(s.name) + kind);
    }
    for (const char* tool : {"Wranch", "Drill", "Hammer"}) names.push_back(std::string(tool) + "End");
    return names;
}

mg::Vec3 DragBike::workingEnd(const mg::Engine& engine, const mg::SceneObject& tool) {
    mg::Vec3 end = engine.point(tool.name() + "End");
    end.z = 0;
    return tool.worldMatrix().apply(end);
}

bool DragBike::waitingZone(const mg::Engine& engine, const std::string& tool, mg::Vec3& centre) {
    for (const Step& s : kSteps)
        if (set(s) && tool == s.tool) {
            const mg::Vec3 lo = at(engine, s, s.byEnd ? "EndMin" : "ZoneMin"), hi = at(engine, s, s.byEnd ? "EndMax" : "ZoneMax");
            centre = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0};
            return true;
        }
    return false;
}

mg::Vec3 DragBike::restArrow(const mg::Engine& engine, const std::string& tool) {
    for (const Step& s : kSteps)
        if (set(s) && tool == s.tool && engine.hasPoint(std::string(s.name) + "Arrow"))
            return engine.point(std::string(s.name) + "Arrow");
    return engine.point(tool + "Arrow");
}

bool DragBike::dropTarget(const mg::Engine& engine, const mg::SceneObject& tool, mg::Vec3& to) {
    mg::Vec3 centre;
    if (!waitingZone(engine, tool.name(), centre)) return false;
    const mg::Vec3 reach = workingEnd(engine, tool) - tool.position();
    to = {centre.x - reach.x, centre.y - reach.y, 0};
    return true;
}

void DragBike::start() {
    mg::SceneObject& self = object();
    pos = self.localPosition;
    if (mg::Sprite* s = self.sprite()) Sort = s->order;
}

void DragBike::pickUp() {
    for (const Step& s : kSteps) {
        if (!set(s) || object().name() != s.tool) continue;
        const mg::Vec3 grab = at(engine(), s, "Grab");
        GuideArrow::pointDown(engine(), grab.x, grab.y);
        if (mg::Sprite* sp = object().sprite()) sp->order = 50;
    }
}

void DragBike::follow(const mg::Vec3& p) { object().localPosition = {p.x, p.y, 0}; }

void DragBike::targetTest() {
    // A flag cleared by one lock-in is read afresh by the rows after it.
    for (const Step& s : kSteps)
        if (set(s)) {
            const mg::Vec3 lo = at(engine(), s, "ZoneMin"), hi = at(engine(), s, "ZoneMax"), lock = at(engine(), s, "Lock");
            Rect(s.tool, lo.x, lo.y, hi.x, hi.y, lock.x, lock.y);
            if (s.byEnd && set(s) && object().name() == s.tool) {
                const mg::Vec3 e0 = at(engine(), s, "EndMin"), e1 = at(engine(), s, "EndMax");
                if (inside(workingEnd(engine(), object()), e0.x, e0.y, e1.x, e1.y)) lockIn(lock.x, lock.y);
            }
        }
}

void DragBike::Rect(const std::string& name, float PosX, float PosY, float PosX2, float PosY2, float PositionSet1,
                    float PositionSet2) {
    mg::SceneObject& self = object();
    if (self.name() == name && inside(self.position(), PosX, PosY, PosX2, PosY2)) lockIn(PositionSet1, PositionSet2);
}

void DragBike::lockIn(float x, float y) {
    mg::SceneObject& self = object();
    // The collider is switched off rather than removed: the tool's next step
    // switches it on again before it adds a fresh drag behaviour.
    self.removeBehaviour(this);
    if (mg::Collider* c = self.collider()) c->enabled = false;
    GuideArrow::hide(engine());
    self.localPosition = {x, y, 0};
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
        const mg::Vec3 above = restArrow(engine(), s.tool);
        GuideArrow::pointDown(engine(), above.x, above.y);
        if (mg::Sprite* sp = object().sprite()) sp->order = Sort;
        object().localPosition = pos;
    }
}

} // namespace game
