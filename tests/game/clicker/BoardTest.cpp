/*
 * Checks how the clicker board is turned into two saved texts and back, and how slot numbers map
 * to places in the level. Balls are written as slot:level pairs and the free slots as a list whose
 * last entry is the next to be used. Parsing reports faults in a list of errors but still returns
 * a board on which ten slots are accounted for.
 */
#include "game/clicker/ClickerBoard.h"

#include <gtest/gtest.h>

namespace {

using game::ClickerBoard;

TEST(ClickerBoard, SavedFormsRoundTripAndBadEntriesAreDropped) {
    ClickerBoard b = ClickerBoard::empty();
    EXPECT_EQ(b.freeSlotsText(), "9,8,7,6,5,4,3,2,1,0");
    b.balls = {{0, 0}, {3, 0}, {1, 4}};
    b.freeSlots = {9, 8, 7, 6, 5, 4, 2};
    std::vector<std::string> errors;
    EXPECT_EQ(ClickerBoard::parse(b.ballsText(), b.freeSlotsText(), errors), b);
    EXPECT_TRUE(errors.empty());

    struct Case {
        const char* balls;
        const char* free;
        std::vector<ClickerBoard::Ball> expected;
        std::size_t errors;
    } cases[] = {
        {"", "", {}, 0},                                // first run
        {"0:0,0:1", "9,8,7,6,5,4,3,2,1", {{0, 0}}, 1},  // a slot held twice
        {"10:0,x:1,2:5,3", "", {}, 5},  // no slot, no number, no level, no colon; no free slots
        {"4:2,1:0", "9,8,7,6,5,3,2,0", {{1, 0}, {4, 2}}, 0},  // kept level by level
        {"1:0", "9,9,8", {{1, 0}}, 1},                        // free slots that do not add up
    };
    // In the third case the four bad balls give four errors and the missing free slots a fifth.
    // Two empty texts together give none.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.balls) + " / " + c.free);
        errors.clear();
        ClickerBoard parsed = ClickerBoard::parse(c.balls, c.free, errors);
        EXPECT_EQ(parsed.balls, c.expected);
        EXPECT_EQ(errors.size(), c.errors);
        EXPECT_EQ(parsed.balls.size() + parsed.freeSlots.size(), 10u) << "every slot is held or free";
    }
    errors.clear();
    EXPECT_EQ(ClickerBoard::parse("1:0", "9,9,8", errors).freeSlots.back(), 0)
        << "rebuilt: lowest slot on top";
}

// A slot's x is -2 + 0.5 * slot, so slot 9 stands at 2.5. Going back, -1.3 is 0.2 away from slot 1
// and matches nothing, and 3.0 would be an eleventh slot.
TEST(ClickerBoard, SlotsStandHalfAUnitApartFromMinusTwo) {
    EXPECT_EQ(ClickerBoard::slotPosition(0), (engine::Vec3{-2.0f, 0.5f, 0}));
    EXPECT_EQ(ClickerBoard::slotPosition(9), (engine::Vec3{2.5f, 0.5f, 0}));
    EXPECT_EQ(ClickerBoard::slotAt({-1.5f, 0.5f, 0}), 1);
    EXPECT_EQ(ClickerBoard::slotAt({-1.3f, 0.5f, 0}), std::nullopt);
    EXPECT_EQ(ClickerBoard::slotAt({3.0f, 0.5f, 0}), std::nullopt);
}

}  // namespace
