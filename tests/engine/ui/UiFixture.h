/*
 * Drives a headless UI for tests: each test gets its own runtime and canvas, builds objects under
 * that canvas, then queues pointer input and runs frames so the UI system can react to it. The
 * pointer helpers run one frame per event, so a tap takes two frames. Positions are relative to
 * the parent's anchors, which default to its centre.
 */
#pragma once
// A run with a 1000x2000 screen, one canvas and helpers that build UI objects and drive the pointer.
#include <gtest/gtest.h>

#include <string>

#include "engine/EngineTypes.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

struct UiFixture : ::testing::Test {
    engine::Runtime rt;
    engine::SceneObject* canvas = nullptr;
    std::shared_ptr<engine::CaptureLogSink> logs = std::make_shared<engine::CaptureLogSink>();

    UiFixture() {
        engine::registerEngineTypes();
        rt.log().addSink(logs);
        rt.emplaceService<engine::Screen>(1000, 2000);
        canvas = rt.activeScene().createObject("Canvas");
        canvas->addComponent<engine::Canvas>();
    }

    // The anchors, pivot and size are set before the anchored position. With the default anchors,
    // pos is the offset from the parent's centre to the rect's centre: {100, -300} straight under
    // the 1000x2000 canvas is centred on (600, 700) on screen.
    engine::SceneObject* rect(engine::SceneObject* parent, std::string name, engine::Vec2 pos,
                              engine::Vec2 size, engine::Vec2 anchorMin = {0.5f, 0.5f},
                              engine::Vec2 anchorMax = {0.5f, 0.5f}, engine::Vec2 pivot = {0.5f, 0.5f}) {
        engine::SceneObject* o = rt.activeScene().createObject(std::move(name), parent);
        auto* r = o->addComponent<engine::RectTransform>();
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        r->pivot = pivot;
        r->sizeDelta = size;
        r->setAnchoredPosition(pos);
        return o;
    }
    // A hit-testable box centred on pos (relative to the parent's centre).
    engine::SceneObject* box(engine::SceneObject* parent, std::string name, engine::Vec2 pos,
                             engine::Vec2 size) {
        engine::SceneObject* o = rect(parent, std::move(name), pos, size);
        o->addComponent<engine::Image>();
        return o;
    }

    engine::UiSystem& ui() { return engine::UiSystem::of(rt); }
    // Press, move and release are queued one to a frame, so the UI handles each event before the
    // next one arrives.
    void down(engine::Vec2 p) {
        rt.input().queuePointerDown(p);
        rt.frame();
    }
    void move(engine::Vec2 p) {
        rt.input().queuePointerMove(p);
        rt.frame();
    }
    void up() {
        rt.input().queuePointerUp();
        rt.frame();
    }
    void tap(engine::Vec2 p) {
        down(p);
        up();
    }
};

}  // namespace uitest
