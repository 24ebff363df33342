#include "app/desktop/render/LabelLayout.h"

#include <gtest/gtest.h>

using app::LabelLayout;

// On a 100 x 100 screen with a button at the top left: what shows and what gives way.
TEST(LabelLayout, LabelsShowWhollyOnScreenOffTheUiAndNearerOnesWin) {
    std::vector<engine::ScreenRect> ui = {{0, 80, 20, 20}};
    std::vector<LabelLayout::Label> labels = {
        {{40, 40, 20, 10}, 5},  // clear: shows
        {{45, 42, 20, 10}, 9},  // behind the first and overlapping it: gives way
        {{45, 42, 20, 10}, 3},  // nearer than the first and overlapping it: wins, the first gives way
        {{90, 10, 20, 10}, 2},  // cut at the right edge
        {{5, 85, 10, 10}, 1},   // under the button
        {{10, 10, 10, 10}, 0},  // at the camera
        {{10, 10, 10, 10}, 4},  // the same place in front of the camera: shows
    };
    LabelLayout().place(labels, ui, 100, 100);
    const bool expected[] = {false, false, true, false, false, false, true};
    for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i].shown, expected[i]) << "label " << i;
}
