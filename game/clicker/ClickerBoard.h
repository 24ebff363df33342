#pragma once
// The merge clicker's board as it is saved: which ball level stands on which of the ten slots
// (level by level, each level's balls oldest first) and the free slots in the order they will be
// taken. Slot i stands at x = -2.0 + 0.5 i; the first ball takes slot 0.
//
// Saved forms: "ClickerBalls" = "slot:level,..." and "ClickerFreeSlots" = "slot,..." from the
// bottom of the stack to its top.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace game {

struct ClickerBoard {
    struct Ball {
        int slot = 0;
        int level = 0;
        bool operator==(const Ball&) const = default;
    };

    static constexpr int kSlotCount = 10;
    static constexpr int kLevelCount = 5;
    static constexpr const char* kBallsKey = "ClickerBalls";
    static constexpr const char* kFreeSlotsKey = "ClickerFreeSlots";

    std::vector<Ball> balls;
    std::vector<int> freeSlots;  // the back is taken first

    // Every slot free: slot 0 on top.
    static ClickerBoard empty();
    static engine::Vec3 slotPosition(int slot);
    // The slot standing at a position, if one does.
    static std::optional<int> slotAt(engine::Vec3 position);

    std::string ballsText() const;
    std::string freeSlotsText() const;
    // Reads the saved form. Entries that name no slot or level, or a slot already taken, are
    // dropped with a message in `errors`; free slots that do not add up to the slots no ball
    // holds are rebuilt (lowest slot on top), also with a message.
    static ClickerBoard parse(const std::string& ballsText, const std::string& freeSlotsText,
                              std::vector<std::string>& errors);

    bool operator==(const ClickerBoard&) const = default;
};

}  // namespace game
