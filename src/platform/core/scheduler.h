#pragma once
#include <vector>

#include "platform/core/class_info.h"
#include "platform/core/routine.h"

namespace mg {

class Behaviour;

// Delayed calls by method name and step routines. Both belong to a behaviour and
// end, silently, when it is destroyed; routines also end when its object is
// deactivated.
class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    void invoke(Behaviour& owner, MessageId method, double due);
    void start(Behaviour& owner, Routine routine, double gameNow, double realNow);
    void cancelRoutines(const Behaviour& owner);
    // Drops everything of retired behaviours, in one pass: before they are freed.
    void dropRetired();
    // Runs due calls and routine steps; entries added meanwhile wait for the next step.
    void step(double gameNow, double realNow);
    size_t pending() const { return calls_.size() + routines_.size(); }
    size_t delayedCalls() const { return calls_.size(); }
    size_t routines() const { return routines_.size(); }

private:
    struct Call {
        Behaviour* owner;
        MessageId method;
        double due;
    };
    struct Running {
        Behaviour* owner;
        Routine::Handle handle;
        double due; // game or real seconds, by wait kind
        WaitState::Kind kind;
    };
    bool resume(Running& r, double gameNow, double realNow);

    std::vector<Call> calls_;
    std::vector<Running> routines_;
};

} // namespace mg
