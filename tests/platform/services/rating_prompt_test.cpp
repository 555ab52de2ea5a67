/*
 * Pins down when the rating prompt may come up and what each answer means for later requests.
 * Launches and events are counted into a Settings store, requestPrompt decides from those counts
 * and the day, and an answer closes the prompt. Days are plain numbers, taken from the fixture's
 * clock or passed with the request, so a test waits by adding to them.
 */
#include "platform/services/rating_prompt.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/services/settings.h"

namespace mg {
namespace {

using Answer = RatingPrompt::Answer;

class RatingPromptTest : public ::testing::Test {
protected:
    // The clock reads today afresh at each call, so a test moves time on by changing that member.
    RatingPromptTest() { prompt.setClock([this] { return today; }); }
    void events(int n) {
        for (int i = 0; i < n; ++i) prompt.countEvent();
    }

    // Must stay declared before prompt, which is constructed with a reference to it.
    Settings settings;
    long long today = 20000;
    RatingPrompt prompt{settings, {.minEvents = 2, .minLaunches = 1, .daysBetween = 3}};
};

TEST_F(RatingPromptTest, ShowsOnlyOnceEnoughEventsAndLaunchesAreCounted) {
    struct Row {
        const char* name;
        int launches;
        int events;
        bool shown;
    };
    for (Row row : {Row{"nothing counted", 0, 0, false}, Row{"too few events", 1, 1, false},
                    Row{"no launch", 0, 2, false}, Row{"enough of both", 1, 2, true},
                    Row{"more than enough", 3, 9, true}}) {
        SCOPED_TRACE(row.name);
        // A new store for each row, because counts kept in a shared one would add up from row to
        // row.
        Settings s;
        RatingPrompt p(s, {.minEvents = 2, .minLaunches = 1, .daysBetween = 3});
        for (int i = 0; i < row.launches; ++i) p.countLaunch();
        for (int i = 0; i < row.events; ++i) p.countEvent();
        EXPECT_EQ(p.requestPrompt(100), row.shown);
        EXPECT_EQ(p.showing(), row.shown);
        // A refused request is counted as well, so this is 1 whether or not the prompt came up.
        EXPECT_EQ(p.requests(), 1);
    }
}

TEST_F(RatingPromptTest, LaterWaitsTheDaysBetweenWhileRateAndNeverEndItForGood) {
    prompt.countLaunch();
    events(2);
    ASSERT_TRUE(prompt.requestPrompt());
    EXPECT_FALSE(prompt.requestPrompt()); // already up
    prompt.answer(Answer::Later);
    EXPECT_FALSE(prompt.showing());
    // With three days between, a prompt put off on day 20000 is still refused on day 20002 and may
    // return on 20003.
    today += 2;
    EXPECT_FALSE(prompt.requestPrompt());
    today += 1;
    ASSERT_TRUE(prompt.requestPrompt());
    int opened = 0;
    prompt.setRateAction([&] { ++opened; });
    prompt.answer(Answer::Rate);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(prompt.done());
    today += 100;
    EXPECT_FALSE(prompt.requestPrompt());
    // Five requests were made, but only the two that brought the prompt up count as shown.
    EXPECT_EQ(prompt.shown(), 2);
}

// A gate between the star and the store: refused, nothing is recorded and the
// prompt may come again; let through, the rate answer counts once.
TEST_F(RatingPromptTest, ARateTheGateRefusesIsNotRecorded) {
    prompt.countLaunch();
    events(2);
    int opened = 0;
    std::function<void()> held;
    prompt.setRateAction([&] { ++opened; });
    // The gate keeps the callback instead of calling it, so answer returns with the rating still
    // undecided.
    prompt.setRateGate([&](std::function<void()> pass) { held = std::move(pass); });
    ASSERT_TRUE(prompt.requestPrompt());
    prompt.answer(Answer::Rate);
    EXPECT_FALSE(prompt.showing());
    EXPECT_FALSE(prompt.done());
    EXPECT_EQ(opened, 0);
    held = nullptr; // refused
    // Moves past the days between, so that they cannot be what holds the prompt back.
    today += 3;
    ASSERT_TRUE(prompt.requestPrompt());
    prompt.answer(Answer::Rate);
    // Calling an empty std::function would throw, so the test stops here if the gate was not asked
    // again.
    ASSERT_TRUE(held);
    held();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(prompt.done());
}

// Neither the final Never nor the Rate action may take effect while no prompt is up.
TEST_F(RatingPromptTest, AnAnswerWithoutAPromptChangesNothing) {
    int opened = 0;
    prompt.setRateAction([&] { ++opened; });
    prompt.answer(Answer::Never);
    prompt.answer(Answer::Rate);
    EXPECT_FALSE(prompt.done());
    EXPECT_EQ(opened, 0);
}

TEST_F(RatingPromptTest, CountersLiveInTheSettingsStoreAndOutliveThePrompt) {
    prompt.countLaunch();
    events(1);
    {
        // Stands for the next start of the program: a second prompt over the same store, whose
        // counts go on from 1 to 2.
        RatingPrompt nextLaunch(settings);
        nextLaunch.countLaunch();
        nextLaunch.countEvent();
        EXPECT_EQ(nextLaunch.launches(), 2);
        EXPECT_EQ(nextLaunch.events(), 2);
        ASSERT_TRUE(nextLaunch.requestPrompt(today));
        nextLaunch.answer(Answer::Never);
    }
    EXPECT_EQ(settings.getInt("rating.events"), 2);
    EXPECT_EQ(settings.getInt("rating.launches"), 2);
    // The older prompt sees the Never given to the other one, so that answer is shared through the
    // store too.
    EXPECT_TRUE(prompt.done());
    EXPECT_FALSE(prompt.requestPrompt());
}

// A stored count at the top of the int range (a settings file can hold it)
// stays there: a wrapped, negative count would never show the prompt again.
TEST_F(RatingPromptTest, CountersStopAtTheTopOfTheirRange) {
    const int top = std::numeric_limits<int>::max();
    // Written straight into the store under the keys the prompt counts in, since counting up to
    // the top would take over two billion calls.
    settings.setInt("rating.launches", top);
    settings.setInt("rating.events", top);
    prompt.countLaunch();
    prompt.countEvent();
    EXPECT_EQ(prompt.launches(), top);
    EXPECT_EQ(prompt.events(), top);
    EXPECT_TRUE(prompt.requestPrompt(today));
}

} // namespace
} // namespace mg
