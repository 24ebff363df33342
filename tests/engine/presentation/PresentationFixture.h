#pragma once
// A live scene in a fresh run with the engine's types registered and the error log captured.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace presentationtest {

// Resolves asset ids from a map; objects and components are not needed by these tests.
class MapResolver : public engine::RefResolver {
  public:
    std::map<std::string, std::shared_ptr<engine::Asset>> assets;
    engine::SceneObject* object(const std::string& p, std::string& e) override {
        e = "no object '" + p + "'";
        return nullptr;
    }
    engine::Component* component(const std::string& p, std::type_index, std::string& e) override {
        e = "no component '" + p + "'";
        return nullptr;
    }
    std::shared_ptr<engine::Asset> asset(const std::string& id, std::type_index, std::string& e) override {
        auto it = assets.find(id);
        if (it == assets.end()) {
            e = "no asset '" + id + "'";
            return nullptr;
        }
        return it->second;
    }
};

struct PresentationTest : ::testing::Test {
    engine::Runtime rt;
    engine::Scene scene{rt, "Test", 0};
    std::shared_ptr<engine::CaptureLogSink> capture = std::make_shared<engine::CaptureLogSink>();
    MapResolver resolver;

    PresentationTest() {
        engine::registerEngineTypes();
        rt.log().addSink(capture);
        scene.goLive();
    }
    engine::SceneObject* make(const std::string& name) { return scene.createObject(name); }
    // Sets a registered field from JSON, as content and the automation protocol do.
    template <class T>
    std::string set(T& c, const std::string& field, const engine::Json& v) {
        const engine::TypeInfo* t = engine::TypeRegistry::instance().find<T>();
        const engine::FieldInfo* f = t ? t->field(field) : nullptr;
        if (!f) return "no field " + field;
        return f->set(t->instance(c), v, resolver);
    }
    template <class T>
    engine::Json get(T& c, const std::string& field) {
        const engine::TypeInfo* t = engine::TypeRegistry::instance().find<T>();
        return t->field(field)->get(t->instance(c));
    }
};

}  // namespace presentationtest
