// Hit testing and layout of a panel-sized UI: a canvas with 20 panels of 25 buttons each.
#include <benchmark/benchmark.h>

#include "engine/EngineTypes.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// Each benchmark builds its own scene of 1020 images: 20 panels, 500 buttons and one child per
// button. The panels all sit at {0, 0}, so they overlap completely and a tested point can lie over
// elements of every panel.
struct BigUi {
    Runtime rt;
    SceneObject* canvas;
    BigUi() {
        registerEngineTypes();
        rt.emplaceService<Screen>(1080, 1920);
        canvas = rt.activeScene().createObject("Canvas");
        canvas->addComponent<Canvas>();
        for (int p = 0; p < 20; ++p) {
            SceneObject* panel = add(canvas, {0, 0}, {1000, 1800});
            for (int b = 0; b < 25; ++b) {
                // The integer arithmetic runs before the cast and lays out five columns by five
                // rows. Button 7 is in column 2, row 1, which gives x = 2 * 200 - 400 = 0 and y =
                // 1 * 300 - 600 = -300.
                SceneObject* button =
                    add(panel, {static_cast<float>(b % 5 * 200 - 400), static_cast<float>(b / 5 * 300 - 600)},
                        {180, 120});
                button->addComponent<Button>();
                add(button, {0, 0}, {160, 60});
            }
        }
    }
    SceneObject* add(SceneObject* parent, Vec2 pos, Vec2 size) {
        SceneObject* o = rt.activeScene().createObject("E", parent);
        auto* r = o->addComponent<RectTransform>();
        r->sizeDelta = size;
        r->setAnchoredPosition(pos);
        o->addComponent<Image>();
        return o;
    }
};

void BM_ElementAt(benchmark::State& state) {
    BigUi ui;
    UiSystem& sys = UiSystem::of(ui.rt);
    float x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sys.elementAt({x, 960}));
        // Sweeps across the screen in steps of 37, so that hits and gaps between buttons both
        // count. The last point is 1110, just past the 1080 width, after which x returns to 0.
        x = x > 1080 ? 0 : x + 37;
    }
}
BENCHMARK(BM_ElementAt);

void BM_LayoutTree(benchmark::State& state) {
    BigUi ui;
    for (auto _ : state) RectTransform::layoutTree(*ui.canvas);
}
BENCHMARK(BM_LayoutTree);

}  // namespace
