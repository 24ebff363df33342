#pragma once
// The runner-merge board: the merge board's drag, drop and purchase, with objects of two types
// made from the template each purchase names. A press on an equipped object unequips it instead of
// lifting it. Once it has collected its holders it says so, for the buttons that wait on that.
#include <memory>

#include "engine/core/Event.h"
#include "game/merge/MergeAreaController.h"

namespace game {

class RunnerMergeAreaController : public MergeAreaController {
  public:
    // Its own single instance, apart from the merge-gate board's.
    static inline engine::Handle<RunnerMergeAreaController> instance;
    static RunnerMergeAreaController* Instance();

    static inline engine::Event<> RunnerMergeAreaControllerInstantiated;

    void onCreate() override;
    void onFirstFrame() override;

    void CreateNewGate(const std::shared_ptr<engine::Template>& prefab);

    static void reflect(engine::TypeBuilder<RunnerMergeAreaController>&) {}

  protected:
    void holderPressed(HolderController& holder) override;
};

}  // namespace game
