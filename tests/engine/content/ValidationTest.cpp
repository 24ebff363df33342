// Bad content is reported with the file, the JSON path and what was expected, and never loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include "ContentTestTypes.h"

#include "engine/content/ContentCheck.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonFile.h"
#include "engine/core/Scene.h"

using namespace engine;
using contenttest::TempVariant;

namespace {

// One malformed scene and what its error has to contain. The message is a fragment searched for in
// the error text, so a case quotes just the telling part. An empty where means that no position is
// looked for.
struct Case {
    std::string scene;  // the scene file's text
    const char* where;  // JSON path, or line and column
    const char* message;
};

// An object with every kind of field, and a sibling "A" without a Marker, as most cases need.
std::string withField(const std::string& field) {
    // The field text is pasted in as it is, so a case passes a whole "name": value pair, or
    // several separated by commas. E is the second root, hence the expected paths under
    // /objects/1.
    return R"({"objects": [{"name": "A"}, {"name": "E", "components": [{"type": "Everything", "fields": {)" +
           field + "}}]}]}";
}

// Gives each test a temporary content folder that loads without errors. Types are registered first
// because the JSON refers to them by name, and an unregistered name is itself an error.
class ValidationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        contenttest::registerTestTypes();
        // Two assets of different types let a reference fail in two ways: "nope" matches no id,
        // while "other" exists but is an OtherValue where the field wants a TestValue.
        v.write("assets/values.json",
                R"({"assets": [{"id": "speed", "type": "TestValue", "fields": {"Value": 2}},
                                                   {"id": "other", "type": "OtherValue"}]})");
        // The root Thing has no Marker and its child Part has one. An override naming Marker
        // without an object therefore fails on the root, while one aimed at Part gets as far as
        // the check of its fields.
        v.write(
            "templates/Thing.json",
            R"({"object": {"name": "Thing", "children": [{"name": "Part", "components": [{"type": "Marker"}]}]}})");
        // These names in this order meet the rules that the build list cases below exercise: at
        // least three scenes, a first one that is not a level, then Level 1.
        v.scenes({"Loader", "Level 1", "Range"});
    }
    TempVariant v;
};

TEST_F(ValidationTest, EachMalformedSceneNamesFilePathAndExpectation) {
    // Each bracket opens one more level, so the 129th character is the first to go past 128
    // levels, which gives the expected column 129.
    std::string deep(200, '[');
    const std::vector<Case> cases = {
        {"{\"objects\": [\n  {\"name\": }\n]}", "line 2, column 12", "syntax error: unexpected '}'"},
        {deep, "line 1, column 129", "nested deeper than 128 levels"},
        {"{\"objects\": [{\"position\": [1e999, 0, 0]}]}", "", "invalid JSON: number overflow"},
        {"[]", "/", "expected a scene"},
        {"{}", "/objects", "missing; expected the list of root objects"},
        {R"({"objects": [{"nam": "x"}]})", "/objects/0/nam", "unknown key; expected one of: name, tag"},
        {R"({"objects": [{"name": 3}]})", "/objects/0/name", "expected the name (a string)"},
        {R"({"objects": [{"position": "up"}]})", "/objects/0/position", "expected a list of 3 numbers"},
        {R"({"objects": [{"rotation": [1, 2]}]})", "/objects/0/rotation", "expected Euler angles"},
        {R"({"objects": [{"children": [{}, {"components": [{"type": "Nope"}]}]}]})",
         "/objects/0/children/1/components/0/type", "unknown component type 'Nope'"},
        {R"({"objects": [{"components": [{"type": "TestValue"}]}]})", "/objects/0/components/0/type",
         "'TestValue' is not a component type"},
        {withField(R"("sped": 1)"), "/objects/1/components/0/fields/sped",
         "unknown field of Everything; expected one of: count, speed, on"},
        {withField(R"("speed": "fast")"), "/objects/1/components/0/fields/speed", "expected a number"},
        {withField(R"("count": 1.5)"), "/objects/1/components/0/fields/count", "expected an integer"},
        // Numbers that do not fit their field are refused, not wrapped or read back as infinity.
        {withField(R"("count": 4294967296)"), "/objects/1/components/0/fields/count",
         "expected an integer from -2147483648 to 2147483647"},
        {withField(R"("count": 18446744073709551615)"), "/objects/1/components/0/fields/count",
         "expected an integer from"},
        {withField(R"("count": -3e9)"), "/objects/1/components/0/fields/count", "expected an integer from"},
        {withField(R"("speed": 1e39)"), "/objects/1/components/0/fields/speed",
         "expected a number from -3.4028235e38 to 3.4028235e38"},
        {withField(R"("v3": [1, -1e39, 0])"), "/objects/1/components/0/fields/v3/1",
         "expected a number from"},
        {withField(R"("mode": 4294967301)"), "/objects/1/components/0/fields/mode", "expected one of"},
        {std::string("{\"objects\": []}\0{\"objects\": 7}", 30), "line 1, column 16", "a NUL byte"},
        {withField(R"("on": 1)"), "/objects/1/components/0/fields/on", "expected true or false"},
        {withField(R"("numbers": [1, "x"])"), "/objects/1/components/0/fields/numbers/1",
         "expected a number"},
        {withField(R"("v3": [1, 2])"), "/objects/1/components/0/fields/v3", "expected a list of 3 numbers"},
        {withField(R"("mode": "Medium")"), "/objects/1/components/0/fields/mode",
         "expected one of: Slow, Fast, Wild"},
        {withField(R"("target": "Nowhere/X")"), "/objects/1/components/0/fields/target",
         "no object at path 'Nowhere/X'"},
        {withField(R"("targets": ["A", "B"])"), "/objects/1/components/0/fields/targets/1",
         "no object at path 'B'"},
        {withField(R"("marker": "A")"), "/objects/1/components/0/fields/marker",
         "no Marker component on 'A'"},
        {withField(R"("marker": "E:Everything")"), "/objects/1/components/0/fields/marker",
         "'Everything' is not a Marker"},
        {withField(R"("value": "nope")"), "/objects/1/components/0/fields/value", "no asset 'nope'"},
        {withField(R"("value": "other")"), "/objects/1/components/0/fields/value",
         "asset 'other' is a OtherValue, not a TestValue"},
        {withField(R"("prefab": "Ghost")"), "/objects/1/components/0/fields/prefab", "no template 'Ghost'"},
        {R"({"objects": [{"template": "Ghost"}]})", "/objects/0/template", "no template 'Ghost'"},
        {R"({"objects": [{"template": "../build"}]})", "/objects/0/template", "is not a template id"},
        {R"({"objects": [{"template": "Thing", "overrides": [{"object": "Nope"}]}]})",
         "/objects/0/overrides/0/object", "no object 'Nope' in this instance"},
        {R"({"objects": [{"template": "Thing", "overrides": [{"component": "Marker"}]}]})",
         "/objects/0/overrides/0/component", "no Marker component on 'Thing'"},
        {R"({"objects": [{"template": "Thing", "overrides": [{"object": "Part", "fields": {"number": 2}}]}]})",
         "/objects/0/overrides/0/fields", "needs \"component\""},
        {R"({"objects": [{"template": "Thing", "overrides": [{"object": "Part", "component": "Marker",
                                                              "fields": {"number": "two"}}]}]})",
         "/objects/0/overrides/0/fields/number", "expected an integer"},
    };
    // One library serves all the cases, since a scene's file is read by populate and not by load.
    // Without valid base content the failures below would prove nothing.
    ContentLibrary lib(v.dir());
    ASSERT_TRUE(lib.load()) << joinErrors(lib.errors());
    Runtime rt;
    for (auto& c : cases) {
        // Each case overwrites the same file. The Scene below bears its name, Bad, and is new each
        // time, so nothing carries over from the previous attempt.
        v.write("scenes/Bad.json", c.scene);
        Scene scene(rt, "Bad", -1);
        std::string error;
        EXPECT_FALSE(lib.populate(scene, error)) << c.scene;
        // Gives for example ".../scenes/Bad.json: /objects/0/nam: ". The closing colon matters: an
        // error at fields/v3/1 does not match a case that expects fields/v3.
        std::string located =
            (v.dir() / "scenes" / "Bad.json").string() + ": " + c.where + (*c.where ? ": " : "");
        EXPECT_NE(error.find(located), std::string::npos) << "want " << located << "\n got " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << "want " << c.message << "\n got " << error;
    }
}

TEST_F(ValidationTest, EveryErrorOfAFileIsReportedNotJustTheFirst) {
    // Three independent faults in one component: two values of the wrong type and a path to an
    // object that does not exist.
    v.write("scenes/Bad.json", withField(R"("speed": "x", "count": "y", "target": "Z")"));
    ContentLibrary lib(v.dir());
    ASSERT_TRUE(lib.load());
    Runtime rt;
    Scene scene(rt, "Bad", -1);
    std::string error;
    EXPECT_FALSE(lib.populate(scene, error));
    // Errors are separated by newlines, so three of them hold two; stopping at the first fault
    // would give none.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 2) << error;
}

struct FileCase {
    const char* file;
    const char* text;
    const char* where;
    const char* message;
};

// Faults in the build list or in an asset file make load itself return false, unlike a bad scene,
// which surfaces when it is populated.
TEST_F(ValidationTest, BrokenBuildListsAndAssetsFailTheLibraryLoad) {
    // Field names are matched by case: "value" is unknown although TestValue has "Value". The
    // repeated id has to be reported on zmore.json, so values.json must already have claimed
    // "speed" when that file is handled.
    const std::vector<FileCase> cases = {
        {"build.json", R"({"scenes": ["Level 1", "Level 2", "Range"]})", "/scenes/0",
         "a scene that is not a level"},
        {"build.json", R"({"scenes": ["Loader", "Level 2", "Range"]})", "/scenes/1", "expected \"Level 1\""},
        {"build.json", R"({"scenes": ["Loader", "Level 1"]})", "/scenes", "at least three scenes"},
        {"build.json", R"({"scenes": ["Loader", "../Level 1", "Range"]})", "/scenes/1",
         "expected a scene name"},
        {"build.json", R"({"scenes": ["Loader", "Level 1", "Gone"]})", "/scenes/2",
         "no scene file scenes/Gone.json"},
        {"build.json", R"({"levels": []})", "/scenes", "expected the list of scene names"},
        {"assets/zmore.json", R"({"assets": [{"id": "x", "type": "Nope"}]})", "/assets/0/type",
         "expected the name of a registered asset type"},
        {"assets/zmore.json", R"({"assets": [{"id": "x", "type": "Marker"}]})", "/assets/0/type",
         "expected the name of a registered asset type"},
        {"assets/zmore.json", R"({"assets": [{"id": "x", "type": "Template"}]})", "/assets/0/type",
         "templates are files in templates/"},
        {"assets/zmore.json", R"({"assets": [{"id": "speed", "type": "TestValue"}]})", "/assets/0/id",
         "a second asset with the id 'speed'"},
        {"assets/zmore.json", R"({"assets": [{"id": "x", "type": "TestValue", "fields": {"value": 1}}]})",
         "/assets/0/fields/value", "unknown field of TestValue; expected one of: Id, Value"},
        {"assets/zmore.json",
         R"({"assets": [{"id": "x", "type": "OtherValue", "fields": {"inner": "other"}}]})",
         "/assets/0/fields/inner", "asset 'other' is a OtherValue, not a TestValue"},
        {"assets/zmore.json", R"({"assets": [{"type": "TestValue"}]})", "/assets/0/id",
         "expected the asset's id"},
        {"assets/zmore.json", R"({"things": []})", "/assets", "expected the list of assets"},
    };
    for (auto& c : cases) {
        // A new folder per case keeps one broken file from causing the errors expected of the
        // next.
        TempVariant w;
        w.write(
            "assets/values.json",
            R"({"assets": [{"id": "speed", "type": "TestValue"}, {"id": "other", "type": "OtherValue"}]})");
        w.scenes({"Loader", "Level 1", "Level 2", "Range"});
        w.write(c.file, c.text);
        ContentLibrary lib(w.dir());
        EXPECT_FALSE(lib.load()) << c.text;
        std::string all = joinErrors(lib.errors());
        std::string located = (w.dir() / c.file).string() + ": " + c.where + ": ";
        EXPECT_NE(all.find(located), std::string::npos) << "want " << located << "\n got " << all;
        EXPECT_NE(all.find(c.message), std::string::npos) << "want " << c.message << "\n got " << all;
    }
}

// Files that are not what they claim, and content that would exhaust memory, are each one located
// error found by the content check, never a crash or a pass.
TEST_F(ValidationTest, FilesThatCannotBeReadAndExplodingTemplatesAreLocatedErrors) {
    namespace fs = std::filesystem;
    // A change made to a valid variant on disk. The expected error is located by file alone, as a
    // folder or a device has no JSON to point into.
    struct TreeCase {
        const char* name;
        std::function<void(const TempVariant&)> make;
        const char* file;  // relative to the variant
        const char* message;
    };
    // Thirty levels of templates of two instances each: 2^30 objects once expanded.
    const auto doubling = [](const TempVariant& w) {
        // T0 is a single object and each later template is a root plus two copies of the one
        // before, so T14 expands to 32767 objects and T15 to 65535. T15 is thus the first past
        // 50000, and the error is expected there, not on T30.
        w.write("templates/T0.json", R"({"object": {"name": "Leaf"}})");
        for (int i = 1; i <= 30; ++i)
            w.write("templates/T" + std::to_string(i) + ".json",
                    R"({"object": {"name": "N", "children": [{"template": "T)" + std::to_string(i - 1) +
                        R"("}, {"template": "T)" + std::to_string(i - 1) + R"("}]}})");
        w.write("scenes/Level 1.json", R"({"objects": [{"template": "T30"}]})");
    };
    const TreeCase cases[] = {
        {"a scene that is a folder", [](auto& w) { fs::create_directories(w.dir() / "scenes/Extra.json"); },
         "scenes/Extra.json", "not a regular file"},
        {"a scene linked to a device",
         [](auto& w) {
             // Creating a link fails when the name is taken, so the scene's regular file has to go
             // first.
             fs::remove(w.dir() / "scenes/Level 1.json");
             // /dev/zero has no end, so reading it to the end would not return; the file type has
             // to be checked, through the link, before reading.
             fs::create_symlink("/dev/zero", w.dir() / "scenes/Level 1.json");
         },
         "scenes/Level 1.json", "not a regular file"},
        {"a template linked to a device",
         [](auto& w) {
             // Nothing has written a template in this variant yet, so the folder has to be made
             // before the link.
             fs::create_directories(w.dir() / "templates");
             fs::create_symlink("/dev/zero", w.dir() / "templates/Zero.json");
         },
         "templates/Zero.json", "not a regular file"},
        {"an asset file linked to a device",
         [](auto& w) { fs::create_symlink("/dev/zero", w.dir() / "assets/zero.json"); }, "assets/zero.json",
         "not a regular file"},
        {"a scene larger than the limit",
         [](auto& w) { w.write("scenes/Huge.json", std::string(kMaxContentFileBytes + 1, ' ')); },
         "scenes/Huge.json", "larger than the limit"},
        {"templates that double at every level", doubling, "templates/T15.json", "more than 50000 objects"},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempVariant w;
        w.write("assets/values.json", R"({"assets": []})");
        w.scenes({"Loader", "Level 1", "Range"});
        c.make(w);
        const std::vector<std::string> errors = checkVariant(w.dir());
        const std::string located = (w.dir() / c.file).string() + ": ";
        // The file and the message have to occur in the same error, with the file at its very
        // start.
        const auto hit = std::find_if(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.starts_with(located) && e.find(c.message) != std::string::npos;
        });
        EXPECT_NE(hit, errors.end()) << "want " << located << "... " << c.message << "\n got "
                                     << (errors.empty() ? "no errors" : errors.front());
    }
}

}  // namespace
