#pragma once
// Tunable value assets: small shared data objects the content creates and hands to components by
// reference, so a change made at run time (level money, the tuning page) is seen by every holder.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class BoolVariable : public engine::Asset {
  public:
    int Id = 0;
    bool Value = false;
    static void reflect(engine::TypeBuilder<BoolVariable>& t) {
        t.field("Id", &BoolVariable::Id).field("Value", &BoolVariable::Value);
    }
};

class IntVariable : public engine::Asset {
  public:
    int Id = 0;
    int Value = 0;
    static void reflect(engine::TypeBuilder<IntVariable>& t) {
        t.field("Id", &IntVariable::Id).field("Value", &IntVariable::Value);
    }
};

class FloatVariable : public engine::Asset {
  public:
    int Id = 0;
    float Value = 0;
    static void reflect(engine::TypeBuilder<FloatVariable>& t) {
        t.field("Id", &FloatVariable::Id).field("Value", &FloatVariable::Value);
    }
};

class StringVariable : public engine::Asset {
  public:
    int Id = 0;
    std::string Value;
    static void reflect(engine::TypeBuilder<StringVariable>& t) {
        t.field("Id", &StringVariable::Id).field("Value", &StringVariable::Value);
    }
};

// A closed range [MinValue, MaxValue].
class ClampVariable : public engine::Asset {
  public:
    int Id = 0;
    float MaxValue = 0;
    float MinValue = 0;
    static void reflect(engine::TypeBuilder<ClampVariable>& t) {
        t.field("Id", &ClampVariable::Id)
            .field("MaxValue", &ClampVariable::MaxValue)
            .field("MinValue", &ClampVariable::MinValue);
    }
};

class IntListVariable : public engine::Asset {
  public:
    int Id = 0;
    std::vector<int> Value;
    static void reflect(engine::TypeBuilder<IntListVariable>& t) {
        t.field("Id", &IntListVariable::Id).field("Value", &IntListVariable::Value);
    }
};

class FloatListVariable : public engine::Asset {
  public:
    int Id = 0;
    std::vector<float> Value;
    static void reflect(engine::TypeBuilder<FloatListVariable>& t) {
        t.field("Id", &FloatListVariable::Id).field("Value", &FloatListVariable::Value);
    }
};

// A named text-number pair; nothing reads it at run time.
class Materials : public engine::Asset {
  public:
    std::string pairName;
    int pairValue = 0;
    static void reflect(engine::TypeBuilder<Materials>& t) {
        t.field("pairName", &Materials::pairName).field("pairValue", &Materials::pairValue);
    }
};

// One purchasable upgrade. The price of the purchase made at level L is upgradePrices[L - 1]
// where that entry exists, else the step rule of UpgradeButtonController::CalculateCurrentPrice.
class UpgradeVariable : public engine::Asset {
  public:
    std::string UpgradeName;
    int UpgradeMaxLevel = -1;  // -1: no limit
    float InitialPrice = 0;
    float InitialValue = 0;
    float valueIncreasePerLevel = 0;
    std::vector<float> upgradePrices;
    float increasePerLevel = 0;
    float increaseOfIncrease = 0;
    static void reflect(engine::TypeBuilder<UpgradeVariable>& t) {
        t.field("UpgradeName", &UpgradeVariable::UpgradeName)
            .field("UpgradeMaxLevel", &UpgradeVariable::UpgradeMaxLevel)
            .field("InitialPrice", &UpgradeVariable::InitialPrice)
            .field("InitialValue", &UpgradeVariable::InitialValue)
            .field("valueIncreasePerLevel", &UpgradeVariable::valueIncreasePerLevel)
            .field("upgradePrices", &UpgradeVariable::upgradePrices)
            .field("increasePerLevel", &UpgradeVariable::increasePerLevel)
            .field("increaseOfIncrease", &UpgradeVariable::increaseOfIncrease);
    }
};

}  // namespace game
