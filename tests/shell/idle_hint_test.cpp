// The idle hand and the voice on a stand-in stage whose hint the test sets: when
// the hand shows, what hides it, how often it comes back, what it never touches,
// and when the stage's line is said over the ducked music.
#include <cmath>
#include <ostream>
#include <string>

#include "platform/services/settings.h"
#include "settings/corner_settings.h"
#include "shell/hint_source.h"
#include "shell/idle_hint.h"
#include "support/test_support.h"

namespace game {

// A stage that offers whatever the test puts in `offer`.
class HintProbe : public mg::Behaviour, public HintSource {
    MG_CLASS(HintProbe)
public:
    std::optional<Hint> hint() const override { return offer; }
    std::optional<Hint> offer;
};
MG_BEHAVIOUR(HintProbe) { (void)info; }

namespace {

constexpr mg::Vec3 kPart{-2, -1, 0};
constexpr mg::Vec3 kOutline{2, 1, 0};
constexpr int kFps = 60;
constexpr int kIdleFrames = static_cast<int>(IdleHint::kIdleSeconds * kFps);

class IdleHintTest : public mg::EngineFixture {
protected:
    IdleHintTest() {
        engine.setSettings(&settings);
        part = &box("Part", kPart.x, kPart.y);
        other = &box("Other", 0, -2);
        music = &engine.createObject("Music").addAudio();
        music->clip = "Music";
        music->loop = true;
        music->volume = 0.8f;
        music->play();
        probe = &engine.createObject("Stage").add<HintProbe>();
        hand = &engine.createObject("Hint");
        idle = &hand->add<IdleHint>();
        frames();
    }
    Hint dragPart() const { return {.subject = part, .to = kOutline, .voice = "VoiceTest"}; }
    bool showing() const { return idle->shown().has_value(); }
    float handAlpha() const { return hand->sprite()->colour.a; }
    // Frames until the hand shows (at most `limit`); -1 if it never does.
    int framesUntilShown(int limit) {
        for (int i = 1; i <= limit; ++i) {
            frames();
            if (showing()) return i;
        }
        return -1;
    }
    void touch(mg::Vec3 at) {
        input.down(screen(at.x, at.y));
        frames();
        input.up();
        frames();
    }

    mg::LogCapture quiet;
    mg::Settings settings;
    mg::SceneObject* part = nullptr;
    mg::SceneObject* other = nullptr;
    mg::AudioSource* music = nullptr;
    HintProbe* probe = nullptr;
    mg::SceneObject* hand = nullptr;
    IdleHint* idle = nullptr;
};

TEST_F(IdleHintTest, ShowsTheGestureOnceAfterTheIdleTimeAndMovesNothingButItself) {
    probe->offer = dragPart();
    EXPECT_NEAR(framesUntilShown(kIdleFrames + 3), kIdleFrames, 2);
    EXPECT_EQ(idle->shown()->subject.get(), part);
    EXPECT_EQ(hand->collider(), nullptr);
    EXPECT_GT(hand->sprite()->order, 100);

    // Pressed at the part, then along to the outline, then gone.
    float nearest = 1e9f;
    bool pressed = false;
    int shownFor = 0;
    while (showing() && shownFor < 600) {
        frames();
        ++shownFor;
        nearest = std::min(nearest, mg::length(hand->position() - kOutline));
        pressed |= hand->localScale.x < 0.9f && mg::length(hand->position() - kPart) < 1e-3f;
        EXPECT_TRUE(mg::near(part->position(), kPart));
    }
    EXPECT_TRUE(pressed);
    EXPECT_LT(nearest, 1e-3f);
    EXPECT_GT(shownFor, 60);
    EXPECT_LT(shownFor, 240);
    EXPECT_FLOAT_EQ(handAlpha(), 0);
}

TEST_F(IdleHintTest, ATapHintPressesTheButtonWhereItIs) {
    probe->offer = Hint{.subject = other, .gesture = Hint::Gesture::Tap};
    ASSERT_GT(framesUntilShown(kIdleFrames + 2), 0);
    float lowest = 1;
    while (showing()) {
        frames();
        EXPECT_TRUE(mg::near(hand->position(), other->position()));
        lowest = std::min(lowest, hand->localScale.x);
    }
    EXPECT_LT(lowest, 0.85f);
}

// Whatever ends an idle spell hides a shown hand in the same frame, and the next
// show waits a whole idle time from there.
struct SpellRow {
    const char* name;
    void (*act)(IdleHintTest&, HintProbe&);
    friend void PrintTo(const SpellRow& row, std::ostream* os) { *os << row.name; }
};

class IdleSpellTest : public IdleHintTest, public ::testing::WithParamInterface<SpellRow> {
public:
    void press(mg::Vec3 at) {
        input.down(screen(at.x, at.y));
        frames();
    }
    void lift() {
        input.up();
        frames();
    }
    mg::SceneObject* otherObject() const { return other; }
    mg::SceneObject* partObject() const { return part; }
};

TEST_P(IdleSpellTest, HidesTheHandAtOnceAndStartsTheIdleTimeAgain) {
    probe->offer = dragPart();
    ASSERT_GT(framesUntilShown(kIdleFrames + 2), 0);
    frames(20);
    ASSERT_TRUE(showing());
    GetParam().act(*this, *probe);
    EXPECT_FALSE(showing());
    EXPECT_FLOAT_EQ(handAlpha(), 0);
    probe->offer = dragPart();
    // A touch on empty ground, or the stage moving on, is not a reason to come back sooner.
    EXPECT_EQ(framesUntilShown(kIdleFrames - 1), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, IdleSpellTest,
    ::testing::Values(
        SpellRow{"APressOnNothing", [](IdleHintTest& t, HintProbe&) { static_cast<IdleSpellTest&>(t).press({4, 2, 0}); }},
        SpellRow{"APressOnThePart",
                 [](IdleHintTest& t, HintProbe&) {
                     auto& s = static_cast<IdleSpellTest&>(t);
                     s.press(kPart);
                     s.lift();
                 }},
        SpellRow{"TheStageMovesOn",
                 [](IdleHintTest& t, HintProbe& p) {
                     p.offer = Hint{.subject = static_cast<IdleSpellTest&>(t).otherObject(), .to = kOutline};
                     static_cast<IdleSpellTest&>(t).lift();
                 }},
        SpellRow{"TheStageIsBetweenSteps",
                 [](IdleHintTest& t, HintProbe& p) {
                     p.offer.reset();
                     static_cast<IdleSpellTest&>(t).lift();
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IdleHintTest, AFingerHeldDownKeepsTheHandAway) {
    probe->offer = dragPart();
    input.down(screen(4, 2));
    EXPECT_EQ(framesUntilShown(3 * kIdleFrames), -1);
}

TEST_F(IdleHintTest, NothingOfferedNothingShown) {
    EXPECT_EQ(framesUntilShown(3 * kIdleFrames), -1);
    EXPECT_TRUE(idle->lastVoice().empty());
}

TEST_F(IdleHintTest, LeftAloneItComesBackEveryTenSeconds) {
    probe->offer = dragPart();
    std::vector<double> starts;
    bool was = false;
    for (int i = 0; i < 40 * kFps; ++i) {
        frames();
        if (showing() && !was) starts.push_back(engine.time());
        was = showing();
    }
    ASSERT_EQ(starts.size(), 4u);
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], IdleHint::kRepeatSeconds, 0.02);
}

TEST_F(IdleHintTest, TheLineIsSaidTheFrameTheStageFirstOffersItAndAgainWithTheHand) {
    frames(10);
    probe->offer = dragPart();
    uint64_t offered = engine.frame() + 1;
    frames();
    EXPECT_EQ(idle->voiceFrame(), offered);
    EXPECT_EQ(hand->audio()->lastClip(), "VoiceTest");
    EXPECT_EQ(hand->audio()->playCount(), 1);
    // Under the line the music plays lower, then comes back.
    EXPECT_FLOAT_EQ(music->volume, 0.8f * VoiceLine::kDuck);
    frames(static_cast<int>(VoiceLine::kLongest * kFps) + 1);
    EXPECT_FLOAT_EQ(music->volume, 0.8f);

    // The same stage moving on to another part does not say it again; the hand does.
    probe->offer = Hint{.subject = other, .to = kOutline, .voice = "VoiceTest"};
    frames();
    EXPECT_EQ(hand->audio()->playCount(), 1);
    ASSERT_GT(framesUntilShown(kIdleFrames + 2), 0);
    EXPECT_EQ(hand->audio()->playCount(), 2);
    EXPECT_EQ(idle->voiceFrame(), engine.frame());
}

// The music plays on across scenes; a scene that goes in the middle of a line
// must not leave it ducked.
TEST_F(IdleHintTest, TheMusicComesBackWhenTheHandGoesMidLine) {
    probe->offer = dragPart();
    frames();
    ASSERT_FLOAT_EQ(music->volume, 0.8f * VoiceLine::kDuck);
    engine.destroy(*hand);
    frames();
    EXPECT_FLOAT_EQ(music->volume, 0.8f);
}

TEST_F(IdleHintTest, SoundOffSilencesTheLineAndLeavesTheMusicAlone) {
    settings.setInt(CornerSettings::kSound, 0);
    probe->offer = dragPart();
    ASSERT_GT(framesUntilShown(kIdleFrames + 2), 0);
    EXPECT_EQ(hand->audio()->playCount(), 0);
    EXPECT_EQ(idle->voiceFrame(), 0u);
    EXPECT_FLOAT_EQ(music->volume, 0.8f);
}

} // namespace
} // namespace game
