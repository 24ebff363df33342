#pragma once
// The shipped runner-merge game in-process on a store file of the test's own: a real session with
// its physics, store and panels, the finger, and where a scene object shows on the screen.
#include <filesystem>
#include <string>

#include "automation/run/SessionRig.h"
#include "engine/core/Runtime.h"
#include "engine/presentation/Camera.h"
#include "game/mergerunner/RunnerHolderController.h"
#include "game/mergerunner/RunnerMergeAreaController.h"
#include "game/mergerunner/RunnerMergeGameManager.h"
#include "game/mergerunner/RunnerMergeGateController.h"

namespace mergerunnertest {

class Session : public automation::SessionRig {
  public:
    explicit Session(const std::filesystem::path& store)
        : SessionRig("merge-runner", JP_SHIPPED_CONTENT, store.string()) {}
    // The level on the gameplay panel, past the start panel.
    void play(const std::string& scene) {
        rt().loadScene(scene);
        frames(3);
        tap({540, 900});
        frames(10);
    }
    engine::SceneObject* at(const std::string& path) { return rt().activeScene().findPath(path); }
    game::RunnerHolderController* holder(const std::string& name) {
        engine::SceneObject* o = at("Board/" + name);
        return o ? o->getComponent<game::RunnerHolderController>() : nullptr;
    }
    game::RunnerMergeGateController* objectOn(const std::string& name) {
        auto* h = holder(name);
        engine::SceneObject* o = h ? h->GetCurrentObject() : nullptr;
        return o ? o->getComponent<game::RunnerMergeGateController>() : nullptr;
    }
    bool lit(int cell) { return at("Grid")->child(static_cast<std::size_t>(cell - 1))->activeSelf(); }
    // A new object of version one of the type on the first free holder.
    void buy(bool firstType) {
        auto* m = game::RunnerMergeGameManager::Instance();
        game::RunnerMergeAreaController::Instance()->CreateNewGate(firstType ? m->ObjectType1
                                                                             : m->ObjectType2);
        frames(12);
    }
    void tap(engine::Vec2 p) {
        rt().input().queuePointerDown(p);
        frames(1);
        rt().input().queuePointerUp();
        frames(12);
    }
    // The finger aims at the middle of a holder's box, not at its ground point: the board picks
    // the holder under a lifted piece with rays that reach a box's top first.
    engine::Vec2 aimAt(const std::string& holder) {
        engine::Vec3 p = engine::Camera::main(rt())->worldToScreenPoint(at("Board/" + holder)->position() +
                                                                        engine::Vec3{0, 0.3f, 0});
        return {p.x, p.y};
    }
    void drag(const std::string& from, const std::string& to) {
        engine::Vec2 a = aimAt(from), b = aimAt(to);
        rt().input().queuePointerDown(a);
        frames(1);
        for (int i = 1; i <= 5; ++i) {
            rt().input().queuePointerMove(a + (b - a) * (static_cast<float>(i) / 5));
            frames(1);
        }
        rt().input().queuePointerUp();
        frames(12);
    }
    int saved(const char* key) { return rt().service<engine::Store>()->getInt(key, -1); }
};

}  // namespace mergerunnertest
