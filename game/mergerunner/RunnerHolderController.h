#pragma once
// A holder of the runner-merge board. Besides what a merge holder does, it keeps the object on it
// in the store under its own name (type + 1, version + 1, or (0, 0) when empty) and rebuilds that
// object when the scene loads, so the board carries over between levels and runs. A merge-area
// holder can be the base holder of its object's type (the equipped object sits on it): that flag
// is saved under the name followed by "0" and shown by the holder's cell light, child n - 1 of the
// manager's grid, where n is the number the name begins with. Holders are never highlighted.
#include <string>

#include "game/merge/HolderController.h"

namespace game {

class RunnerHolderController : public HolderController {
  public:
    void onCreate() override;
    void onFirstFrame() override;

    engine::SceneObject* IsHolderSelectable() override;
    void SetCurrentObject(engine::SceneObject* _currentObject) override;
    void ChangeMaterial() override {}

    void InitializeSavedObjects();
    bool GetBaseHolder();
    void SetBaseHolder(bool baseBool);
    void SetLight(bool baseBool);
    void BaseReport();
    void BaseReportStart();
    void Back2theArea();

    // The saved keys of this holder: its object and its base flag.
    std::string objectKey() const { return object().name(); }
    std::string baseKey() const { return object().name() + "0"; }
    // The cell the name's first two digits give, counted from 1; 0 when the name has none.
    int cellNumber() const;

    static void reflect(engine::TypeBuilder<RunnerHolderController>&) {}

  private:
    void report(engine::SceneObject* typed);
};

}  // namespace game
