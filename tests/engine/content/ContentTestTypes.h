/*
 * Supplies small reflected assets and components that content files can name, together with a
 * temporary folder laid out like a game variant. A test registers the types first, then writes
 * JSON into the folder and points a content library at it. The reflected names are the keys used
 * in that JSON, so renaming one means changing the test content too. The folder lives as long as
 * its object, and everything written into it goes with it.
 */
#pragma once
// Components and assets used by the content tests, and a scratch variant folder to write files into.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/content/Template.h"
#include "engine/core/TypeRegistry.h"

namespace contenttest {

// The gap between 1 and 5 shows up code that mistakes an enumerator's value for its position in
// the list.
enum class Mode { Slow = 0, Fast = 1, Wild = 5 };

class TestValue : public engine::Asset {
public:
    int Id = 0;
    float Value = 0;
    float derived = -1;  // set when loaded
    // Runs after the fields are filled, so a content Value of 4 gives 8; a remaining -1 means the
    // step did not run. The result is not reflected and so cannot be set from content.
    void onLoaded() override { derived = Value * 2; }
    static void reflect(engine::TypeBuilder<TestValue>& t) { t.field("Id", &TestValue::Id).field("Value", &TestValue::Value); }
};

class OtherValue : public engine::Asset {
public:
    std::shared_ptr<TestValue> inner;
    static void reflect(engine::TypeBuilder<OtherValue>& t) { t.field("inner", &OtherValue::inner); }
};

class Marker : public engine::Component {
public:
    int number = 0;
    static void reflect(engine::TypeBuilder<Marker>& t) { t.field("number", &Marker::number); }
};

// Adds nothing of its own; it exists so that lookups for Marker can be tested against a derived
// type.
class SpecialMarker : public Marker {};

// A field of every kind the registry knows.
class Everything : public engine::Component {
public:
    int count = 0;
    // Some defaults, like this 1 and the white tint, are not zero, so a writer that skips defaults
    // must compare with the type's own values rather than with zero.
    float speed = 1;
    bool on = false;
    std::string label;
    Mode mode = Mode::Slow;
    engine::Vec2 v2;
    engine::Vec3 v3;
    engine::Vec4 v4;
    engine::Color tint = engine::Color::white();
    engine::Quat turn;
    engine::Handle<engine::SceneObject> target;
    engine::Handle<Marker> marker;
    std::shared_ptr<TestValue> value;
    std::shared_ptr<engine::Template> prefab;
    std::vector<float> numbers;
    std::vector<engine::Handle<engine::SceneObject>> targets;
    std::vector<std::shared_ptr<TestValue>> values;

    // A member is visible to content only if it is listed here; one added above without a line
    // below would be neither read nor written.
    static void reflect(engine::TypeBuilder<Everything>& t) {
        t.field("count", &Everything::count)
            .field("speed", &Everything::speed)
            .field("on", &Everything::on)
            .field("label", &Everything::label)
            .field("mode", &Everything::mode)
            .field("v2", &Everything::v2)
            .field("v3", &Everything::v3)
            .field("v4", &Everything::v4)
            .field("tint", &Everything::tint)
            .field("turn", &Everything::turn)
            .field("target", &Everything::target)
            .field("marker", &Everything::marker)
            .field("value", &Everything::value)
            .field("prefab", &Everything::prefab)
            .field("numbers", &Everything::numbers)
            .field("targets", &Everything::targets)
            .field("values", &Everything::values);
    }
};

// Base types go in before the types that name them: the engine's Asset and Component first, then
// Marker ahead of SpecialMarker. Fixtures call this before every test on the one shared registry,
// so registering again has to be harmless.
inline void registerTestTypes() {
    engine::registerEngineTypes();
    auto& r = engine::TypeRegistry::instance();
    r.addEnum<Mode>("Mode", {{"Slow", 0}, {"Fast", 1}, {"Wild", 5}});
    r.add<TestValue, engine::Asset>("TestValue");
    r.add<OtherValue, engine::Asset>("OtherValue");
    r.add<Marker, engine::Component>("Marker");
    r.add<SpecialMarker, Marker>("SpecialMarker");
    r.add<Everything, engine::Component>("Everything");
}

// A variant folder under the system's temporary folder, removed afterwards.
class TempVariant {
public:
    TempVariant() {
        std::random_device rd;
        // Two random numbers make a clash between test processes running at the same time very
        // unlikely.
        dir_ = std::filesystem::temp_directory_path() / ("jp-content-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
    }
    ~TempVariant() {
        std::error_code ec;
        // The overload with an error code reports failure without throwing, which matters because
        // an exception leaving a destructor ends the program.
        std::filesystem::remove_all(dir_, ec);
    }
    // A copy would share the folder, and the first of the two destroyed would delete it under the
    // other.
    TempVariant(const TempVariant&) = delete;
    TempVariant& operator=(const TempVariant&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    // Makes missing parent folders and replaces a file that already exists. Binary mode keeps line
    // ends as given, so the text on disk is the same on every platform.
    void write(const std::string& relative, const std::string& text) const {
        auto path = dir_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // A build list with these scenes, each with an empty scene file unless one is written later.
    void scenes(const std::vector<std::string>& names) const {
        std::string list;
        for (auto& n : names) {
            list += (list.empty() ? "\"" : ", \"") + n + "\"";
            // A scene file written earlier is kept, so this may be called before or after the real
            // scenes are written. Names go into the JSON unescaped and must not contain quotes or
            // backslashes.
            if (!std::filesystem::exists(dir_ / "scenes" / (n + ".json"))) write("scenes/" + n + ".json", R"({"objects": []})");
        }
        write("build.json", "{\"scenes\": [" + list + "]}");
    }

private:
    std::filesystem::path dir_;
};

}  // namespace contenttest
