#include "platform/tween/easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <type_traits>

namespace mg {
namespace {

struct NamedCurve {
    const char* name; // the scene-file name, which also names the row
    EaseCurve curve;
};

const NamedCurve kAllCurves[] = {
    {"linear", EaseCurve::Linear},
    {"inQuad", EaseCurve::InQuad},
    {"outQuad", EaseCurve::OutQuad},
    {"inOutQuad", EaseCurve::InOutQuad},
    {"inCubic", EaseCurve::InCubic},
    {"outCubic", EaseCurve::OutCubic},
    {"inOutCubic", EaseCurve::InOutCubic},
    {"inSine", EaseCurve::InSine},
    {"outSine", EaseCurve::OutSine},
    {"inOutSine", EaseCurve::InOutSine},
    {"inExpo", EaseCurve::InExpo},
    {"outExpo", EaseCurve::OutExpo},
    {"inOutExpo", EaseCurve::InOutExpo},
    {"inElastic", EaseCurve::InElastic},
    {"outElastic", EaseCurve::OutElastic},
    {"inOutElastic", EaseCurve::InOutElastic},
    {"inBack", EaseCurve::InBack},
    {"outBack", EaseCurve::OutBack},
    {"inOutBack", EaseCurve::InOutBack},
    {"inBounce", EaseCurve::InBounce},
    {"outBounce", EaseCurve::OutBounce},
    {"inOutBounce", EaseCurve::InOutBounce},
};

// Table rows print as their names, which also name the test cases.
template <class Row>
    requires std::is_same_v<decltype(Row::name), const char*>
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

// Every curve starts and ends exactly, so a finished tween lands on its target
// value and a restarted loop does not jump. The exponential curves of the
// underlying library stop 2^-10 short on their own; this catches losing the pin.
class EveryCurve : public ::testing::TestWithParam<NamedCurve> {};

TEST_P(EveryCurve, StartsAtExactlyZeroAndEndsAtExactlyOne) {
    EXPECT_EQ(ease(GetParam().curve, 0.0f), 0.0f);
    EXPECT_EQ(ease(GetParam().curve, 1.0f), 1.0f);
}

TEST_P(EveryCurve, IsFoundByItsSceneFileName) {
    // A sentinel other than the expected curve proves the call wrote it.
    EaseCurve found = GetParam().curve == EaseCurve::Linear ? EaseCurve::OutBounce : EaseCurve::Linear;
    ASSERT_TRUE(easeCurveFromName(GetParam().name, found));
    EXPECT_EQ(found, GetParam().curve);
}

INSTANTIATE_TEST_SUITE_P(Easing, EveryCurve, ::testing::ValuesIn(kAllCurves), ::testing::PrintToStringParamName());

TEST(Easing, UnknownNameIsRejectedAndLeavesTheCurveAlone) {
    EaseCurve c = EaseCurve::OutSine;
    EXPECT_FALSE(easeCurveFromName("outElasticc", c));
    EXPECT_FALSE(easeCurveFromName("OutElastic", c)); // names are case-sensitive, as in the scene files
    EXPECT_EQ(c, EaseCurve::OutSine);
}

struct Known {
    const char* name;
    EaseCurve curve;
    float at25, at50, at75;
};

// Closed forms: quad t^2, 1-(1-t)^2; sine 1-cos(t*pi/2), sin(t*pi/2), (1-cos(t*pi))/2.
const Known kKnown[] = {
    {"linear", EaseCurve::Linear, 0.25f, 0.5f, 0.75f},
    {"inQuad", EaseCurve::InQuad, 0.0625f, 0.25f, 0.5625f},
    {"outQuad", EaseCurve::OutQuad, 0.4375f, 0.75f, 0.9375f},
    {"inOutQuad", EaseCurve::InOutQuad, 0.125f, 0.5f, 0.875f},
    {"inSine", EaseCurve::InSine, 0.0761205f, 0.2928932f, 0.6173166f},
    {"outSine", EaseCurve::OutSine, 0.3826834f, 0.7071068f, 0.9238795f},
    {"inOutSine", EaseCurve::InOutSine, 0.1464466f, 0.5f, 0.8535534f},
};

class KnownValues : public ::testing::TestWithParam<Known> {};

TEST_P(KnownValues, MatchTheClosedFormAtQuarterHalfAndThreeQuarters) {
    const Known& k = GetParam();
    EXPECT_NEAR(ease(k.curve, 0.25f), k.at25, 1e-6f);
    EXPECT_NEAR(ease(k.curve, 0.50f), k.at50, 1e-6f);
    EXPECT_NEAR(ease(k.curve, 0.75f), k.at75, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Easing, KnownValues, ::testing::ValuesIn(kKnown),
                         ::testing::PrintToStringParamName());

struct Family {
    const char* name;
    EaseCurve in, out, inOut;
};

const Family kFamilies[] = {
    {"quad", EaseCurve::InQuad, EaseCurve::OutQuad, EaseCurve::InOutQuad},
    {"cubic", EaseCurve::InCubic, EaseCurve::OutCubic, EaseCurve::InOutCubic},
    {"sine", EaseCurve::InSine, EaseCurve::OutSine, EaseCurve::InOutSine},
    {"expo", EaseCurve::InExpo, EaseCurve::OutExpo, EaseCurve::InOutExpo},
    {"elastic", EaseCurve::InElastic, EaseCurve::OutElastic, EaseCurve::InOutElastic},
    {"back", EaseCurve::InBack, EaseCurve::OutBack, EaseCurve::InOutBack},
    {"bounce", EaseCurve::InBounce, EaseCurve::OutBounce, EaseCurve::InOutBounce},
};

class Symmetry : public ::testing::TestWithParam<Family> {};

// "Out" is "in" played backwards: out(t) = 1 - in(1 - t); "in-out" is its own
// mirror about the middle. A swapped or mistyped table entry breaks one of these.
TEST_P(Symmetry, OutMirrorsInAndInOutMirrorsItself) {
    const Family& f = GetParam();
    for (float t : {0.1f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.9f}) {
        EXPECT_NEAR(ease(f.out, t), 1.0f - ease(f.in, 1.0f - t), 1e-5f) << "t = " << t;
        EXPECT_NEAR(ease(f.inOut, t), 1.0f - ease(f.inOut, 1.0f - t), 1e-5f) << "t = " << t;
    }
    EXPECT_NEAR(ease(f.inOut, 0.5f), 0.5f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Easing, Symmetry, ::testing::ValuesIn(kFamilies),
                         ::testing::PrintToStringParamName());

// Elastic curves swing past their target like a spring and back curves pull back
// before they go, so both leave [0, 1] on the way: a part that "springs" into place
// must pass beyond its outline. Bounce curves stay inside but touch their end
// several times before it. Whoever clamps a curve (or a tween's value) loses this.
TEST(Easing, ElasticAndBackLeaveTheUnitRangeAndBounceTouchesItsEndEarly) {
    float elasticMax = 0, backMin = 0, bounceMax = 0;
    int bounceTouches = 0;
    bool wasTouching = false;
    for (int i = 1; i < 1000; ++i) {
        float t = static_cast<float>(i) / 1000.0f;
        elasticMax = std::max(elasticMax, ease(EaseCurve::OutElastic, t));
        backMin = std::min(backMin, ease(EaseCurve::InBack, t));
        float b = ease(EaseCurve::OutBounce, t);
        bounceMax = std::max(bounceMax, b);
        bool touching = b > 0.98f;
        bounceTouches += touching && !wasTouching;
        wasTouching = touching;
    }
    EXPECT_GT(elasticMax, 1.2f);
    EXPECT_LT(backMin, -0.05f);
    EXPECT_LE(bounceMax, 1.0f);
    EXPECT_GE(bounceTouches, 2);
}

} // namespace
} // namespace mg
