#pragma once
// Tunable value assets: small shared data objects the content creates and hands to components by
// reference, so a change made at run time (level money, the tuning page) is seen by every holder.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Reflection.h"

namespace game {

class BoolVariable : public engine::Asset {
  public:
    int Id = 0;
    bool Value = false;
    static void reflect(engine::TypeBuilder<BoolVariable>& t);
};

class IntVariable : public engine::Asset {
  public:
    int Id = 0;
    int Value = 0;
    static void reflect(engine::TypeBuilder<IntVariable>& t);
};

class FloatVariable : public engine::Asset {
  public:
    int Id = 0;
    float Value = 0;
    static void reflect(engine::TypeBuilder<FloatVariable>& t);
};

class StringVariable : public engine::Asset {
  public:
    int Id = 0;
    std::string Value;
    static void reflect(engine::TypeBuilder<StringVariable>& t);
};

// A closed range [MinValue, MaxValue].
class ClampVariable : public engine::Asset {
  public:
    int Id = 0;
    float MaxValue = 0;
    float MinValue = 0;
    static void reflect(engine::TypeBuilder<ClampVariable>& t);
};

class IntListVariable : public engine::Asset {
  public:
    int Id = 0;
    std::vector<int> Value;
    static void reflect(engine::TypeBuilder<IntListVariable>& t);
};

class FloatListVariable : public engine::Asset {
  public:
    int Id = 0;
    std::vector<float> Value;
    static void reflect(engine::TypeBuilder<FloatListVariable>& t);
};

// A named text-number pair; nothing reads it at run time.
class Materials : public engine::Asset {
  public:
    std::string pairName;
    int pairValue = 0;
    static void reflect(engine::TypeBuilder<Materials>& t);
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
    static void reflect(engine::TypeBuilder<UpgradeVariable>& t);
};

}  // namespace game
