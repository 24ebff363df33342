// Ray casts as a drag over a merge board casts them, and a physics step full of moving triggers.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// A board of 60 holder boxes (6 × 10 cells, 2 units apart) under a gate held above it.
struct Board {
    Runtime rt;
    PhysicsWorld& world = rt.emplaceService<PhysicsWorld>(rt);
    Vec3 gate{5, 6, 8};
    Vec3 rayDirection = Vec3{0, -0.8f, 0.6f}.normalized();

    Board() {
        for (int row = 0; row < 10; ++row)
            for (int col = 0; col < 6; ++col) {
                SceneObject* h = rt.activeScene().createObject("Holder");
                h->setPosition({static_cast<float>(col) * 2, 0, static_cast<float>(row) * 2});
                h->addComponent<BoxCollider>()->size = {1.6f, 0.2f, 1.6f};
            }
    }

    // 17 columns × 8 rows of parallel rays from around the gate; returns how many hit.
    int castGrid() {
        int hits = 0;
        RaycastHit hit;
        for (int c = 0; c < 17; ++c)
            for (int r = 0; r < 8; ++r) {
                Vec3 origin{gate.x - (-0.8f + 0.1f * static_cast<float>(c)),
                            gate.y - 0.1f * static_cast<float>(r), gate.z};
                hits += world.raycast(origin, rayDirection, 300, hit) ? 1 : 0;
            }
        return hits;
    }
};

void BM_Raycast136Rays60Boxes(benchmark::State& state) {
    Board board;
    board.world.syncTransforms();
    int hits = board.castGrid();
    for (auto _ : state) benchmark::DoNotOptimize(board.castGrid());
    state.counters["hits"] = hits;
}
BENCHMARK(BM_Raycast136Rays60Boxes)->Unit(benchmark::kMicrosecond);

// The same with the sync that the first query of every frame does.
void BM_Raycast136Rays60BoxesWithFrameSync(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        board.world.syncTransforms();
        benchmark::DoNotOptimize(board.castGrid());
    }
}
BENCHMARK(BM_Raycast136Rays60BoxesWithFrameSync)->Unit(benchmark::kMicrosecond);

class Counter : public Component {
  public:
    int contacts = 0;
    void onTriggerBegin(Collider&) override { ++contacts; }
    void onTriggerContinue(Collider&) override { ++contacts; }
    void onTriggerEnd(Collider&) override { ++contacts; }
};

// 200 trigger volumes (boxes and spheres) moving on circles through each other.
void BM_PhysicsStep200MovingTriggers(benchmark::State& state) {
    Runtime rt;
    PhysicsWorld& world = rt.emplaceService<PhysicsWorld>(rt);
    std::vector<SceneObject*> movers;
    for (int i = 0; i < 200; ++i) {
        SceneObject* o = rt.activeScene().createObject("Trigger");
        if (i % 2 == 0)
            o->addComponent<BoxCollider>()->isTrigger = true;
        else
            o->addComponent<SphereCollider>()->isTrigger = true;
        o->addComponent<Counter>();
        movers.push_back(o);
    }
    float t = 0;
    for (auto _ : state) {
        t += Time::kFixedDeltaTime;
        for (std::size_t i = 0; i < movers.size(); ++i) {
            float phase = static_cast<float>(i) * 0.7f;
            float cx = static_cast<float>(i % 20) * 1.5f, cz = static_cast<float>(i / 20) * 1.5f;
            movers[i]->setPosition({cx + std::cos(t + phase), 0, cz + std::sin(t * 1.3f + phase)});
        }
        world.physicsStep();
    }
    state.counters["contacts"] = static_cast<double>(world.triggerContactCount());
}
BENCHMARK(BM_PhysicsStep200MovingTriggers)->Unit(benchmark::kMicrosecond);

}  // namespace
