/*
 * Pins the easing curves by value: a sweep over the whole enum checks the shared end points and
 * clamping, and a table checks the midpoint of the curves that are not symmetric.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Ease.h"

using namespace engine;

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The cast relies on the enum values running from 0 to kEaseCount - 1 without gaps.
    for (int i = 0; i < kEaseCount; ++i) {
        auto e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(easeName(e)));
        EXPECT_EQ(evaluateEase(e, 0.0f), 0.0f);
        EXPECT_EQ(evaluateEase(e, 1.0f), 1.0f);
        EXPECT_EQ(evaluateEase(e, -0.5f), 0.0f);  // clamped
        EXPECT_EQ(evaluateEase(e, 3.0f), 1.0f);
        if (easeName(e).starts_with("InOut")) {
            EXPECT_NEAR(evaluateEase(e, 0.5f), 0.5f, 1e-6f);
        }
    }
}

TEST(EaseTest, HalfwayValues) {
    struct Case {
        Ease ease;
        float half;
    };
    // Each Out curve mirrors its In curve, so their halves add up to 1: InQuad gives 0.5 * 0.5 =
    // 0.25 and OutQuad 0.75. Back and Elastic overshoot, hence values below 0 and above 1.
    const Case cases[] = {
        {Ease::Linear, 0.5f},           {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
        {Ease::InCubic, 0.125f},        {Ease::OutCubic, 0.875f},      {Ease::InQuart, 0.0625f},
        {Ease::OutQuart, 0.9375f},      {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
        {Ease::InSine, 0.2928932f},     {Ease::OutSine, 0.7071068f},   {Ease::InExpo, 0.03125f},
        {Ease::OutExpo, 0.96875f},      {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
        {Ease::InBack, -0.0876975f},    {Ease::OutBack, 1.0876975f},   {Ease::InElastic, -0.015625f},
        {Ease::OutElastic, 1.015625f},  {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(easeName(c.ease)));
        EXPECT_NEAR(evaluateEase(c.ease, 0.5f), c.half, 1e-5f);
    }
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}
