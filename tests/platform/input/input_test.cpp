#include "platform/headless/scripted_input.h"
#include "platform/input/input.h"

#include <gtest/gtest.h>

namespace mg {
namespace {

// What one poll shows: the pointer's flags, and the extra touches as
// (number, phase) pairs after the pointer's own touch 0.
struct Frame {
    bool pressed, released, held;
    std::vector<std::pair<int, TouchPhase>> others;
};

Frame poll(ScriptedInput& in) {
    InputState st;
    in.poll(st);
    Frame f{st.pressed, st.released, st.held, {}};
    for (const Touch& t : st.touches)
        if (t.finger != 0) f.others.push_back({t.finger, t.phase});
    return f;
}

TEST(ScriptedInputTest, ALiftAndAPressQueuedForOneFrameComeInTwoFramesLiftFirst) {
    ScriptedInput in;
    in.down({10, 10});
    poll(in);
    in.up();
    in.down({50, 50}, 1);
    Frame lifted = poll(in);
    EXPECT_TRUE(lifted.released);
    EXPECT_FALSE(lifted.pressed || lifted.held);
    Frame pressed = poll(in);
    EXPECT_TRUE(pressed.pressed && pressed.held);
    EXPECT_FALSE(pressed.released);
    // A second down of a held finger: its missed lift, then the press.
    in.down({60, 60}, 1);
    Frame again = poll(in);
    EXPECT_TRUE(again.released && !again.held);
    EXPECT_TRUE(poll(in).pressed);
}

TEST(ScriptedInputTest, FingersBesideThePointerAreTouchesNumberedFromOne) {
    ScriptedInput in;
    in.down({10, 10}, 5); // the pointer
    in.down({20, 20}, 3);
    Frame f = poll(in);
    EXPECT_TRUE(f.pressed);
    ASSERT_EQ(f.others.size(), 1u);
    EXPECT_EQ(f.others[0], std::make_pair(1, TouchPhase::Began));
    in.move({30, 30}, 3);
    EXPECT_EQ(poll(in).others[0], std::make_pair(1, TouchPhase::Moved));
    in.up(5); // the pointer lifts; finger 3 stays a touch and does not take the pointer
    f = poll(in);
    EXPECT_TRUE(f.released);
    EXPECT_EQ(f.others[0], std::make_pair(1, TouchPhase::Stationary));
    in.up(3);
    EXPECT_EQ(poll(in).others[0], std::make_pair(1, TouchPhase::Ended));
    EXPECT_TRUE(poll(in).others.empty());
}

} // namespace
} // namespace mg
