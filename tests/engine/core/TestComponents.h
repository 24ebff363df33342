#pragma once
// Small components shared by the engine core tests.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace enginetest {

// Records every lifecycle step into a shared journal as "name:step".
class Recorder : public engine::Component {
  public:
    std::string label = "r";
    std::vector<std::string>* journal = nullptr;
    std::function<void(Recorder&, const std::string&)> hook;  // runs inside a step

    void note(const std::string& step) {
        if (journal) journal->push_back(label + ":" + step);
        if (hook) hook(*this, step);
    }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onFirstFrame() override { note("first"); }
    void onUpdate() override { note("update"); }
    void onLateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};

// A component with a reference to another object, for cloning tests.
class Pointer : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> target;
    engine::Handle<Recorder> recorder;
    int number = 0;
    static void reflect(engine::TypeBuilder<Pointer>& t) {
        t.field("target", &Pointer::target)
            .field("recorder", &Pointer::recorder)
            .field("number", &Pointer::number);
    }
};

inline void registerTestTypes() {
    auto& r = engine::TypeRegistry::instance();
    r.add<engine::Component>("Component");
    r.add<Recorder, engine::Component>("Recorder");
    r.add<Pointer, engine::Component>("Pointer");
}

}  // namespace enginetest
