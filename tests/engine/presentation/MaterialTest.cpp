/*
 * Checks how a renderer's materials are read from JSON, copied and looked up by name. The renderer
 * tests go through the fixture's set and get, so they exercise the registered field and the
 * resolver that turns a string into an asset, not just the vector behind it. The last test needs
 * neither and works on a bare Material.
 */
#include <gtest/gtest.h>

#include "PresentationFixture.h"
#include "engine/presentation/Renderer.h"

using namespace engine;
using presentationtest::PresentationTest;

namespace {

using MaterialTest = PresentationTest;

TEST_F(MaterialTest, InlineMaterialsRoundTripThroughTheRegistry) {
    auto* r = make("Cube")->addComponent<MeshRenderer>();
    Json in =
        Json::array({{{"color", {1, 0, 0, 1}}, {"mainTexture", "stripes"}, {"mainTextureScale", {2, 4}}},
                     {{"floats", {{{"name", "_Glow"}, {"value", 0.5}}}}}});
    // An empty string means success; otherwise set returns the error text. The size is asserted
    // next because the lines below index both entries.
    ASSERT_EQ(set(*r, "materials", in), "");
    ASSERT_EQ(r->materials.size(), 2u);
    EXPECT_EQ(r->materials[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(r->materials[0].mainTextureScale, Vec2(2, 4));
    EXPECT_EQ(r->materials[1].mainTextureScale, Vec2(1, 1)) << "missing fields keep their defaults";
    EXPECT_FLOAT_EQ(r->materials[1].getFloat("_Glow"), 0.5f);

    Json out = get(*r, "materials");
    EXPECT_EQ(out[0]["mainTexture"], "stripes");
    EXPECT_EQ(out[1]["floats"][0]["name"], "_Glow");
}

TEST_F(MaterialTest, BadMaterialJsonSaysWhatWasExpected) {
    auto* r = make("Cube")->addComponent<MeshRenderer>();
    struct Case {
        Json value;
        std::string expected;
    } cases[] = {
        {Json::array({{{"colour", {1, 1, 1}}}}), "unknown material field 'colour'"},
        {Json::array({{{"color", "red"}}}), "color: expected a colour"},
        {Json::array({42}), "expected a material"},
        {Json::array({"missing"}), "no asset 'missing'"},
    };
    // The cases share one renderer, so its single material has to survive each failure in turn.
    for (auto& c : cases) {
        std::string err = set(*r, "materials", c.value);
        EXPECT_NE(err.find(c.expected), std::string::npos) << c.value.dump() << " -> " << err;
        EXPECT_EQ(r->materials.size(), 1u) << "a failed set leaves the field as it was";
    }
}

TEST_F(MaterialTest, AssetMaterialsAreCopiedSoRecolouringOneRendererLeavesOthersAlone) {
    auto shared = std::make_shared<Material>();
    shared->setId("jelly");
    shared->color = Color(0.2f, 0.8f, 0.4f, 1);
    // The map key is what the resolver searches, so the string "jelly" in the JSON below reaches
    // this asset.
    resolver.assets["jelly"] = shared;

    auto* a = make("A")->addComponent<MeshRenderer>();
    auto* b = make("B")->addComponent<MeshRenderer>();
    ASSERT_EQ(set(*a, "materials", Json::array({"jelly"})), "");
    ASSERT_EQ(set(*b, "materials", Json::array({"jelly"})), "");
    a->material().color = Color::red();
    EXPECT_EQ(b->material().color, Color(0.2f, 0.8f, 0.4f, 1));
    EXPECT_EQ(shared->color, Color(0.2f, 0.8f, 0.4f, 1));
    // The copy keeps the id of its asset, so the field still reads back as "jelly" after the
    // recolouring.
    EXPECT_EQ(get(*a, "materials")[0]["id"], "jelly");

    // Instantiating a template copies materials too.
    auto* clone = scene.instantiate(a->object());
    clone->getComponent<MeshRenderer>()->material().color = Color::green();
    EXPECT_EQ(a->material().color, Color::red());
}

TEST_F(MaterialTest, NamedTexturesAndFloats) {
    Material m;
    // _BaseMap and _MainTex both lead to mainTexture, so a write through one name is read through
    // the other. Other names are stored on their own, and an unknown one reads as "".
    m.setTexture("_BaseMap", "grid");
    EXPECT_EQ(m.mainTexture, "grid");
    EXPECT_EQ(m.texture("_MainTex"), "grid");
    m.setTexture("_BaseMap", "");
    EXPECT_EQ(m.texture("_BaseMap"), "") << "a texture can be set to none";
    m.setTexture("_Detail", "dough");
    EXPECT_EQ(m.texture("_Detail"), "dough");
    EXPECT_EQ(m.texture("_Other"), "");
    m.setFloat("_Glow", 1);
    // A second set under the same name replaces the value instead of adding an entry.
    m.setFloat("_Glow", 2);
    EXPECT_EQ(m.floats.size(), 1u);
    EXPECT_FLOAT_EQ(m.getFloat("_Glow"), 2);
    EXPECT_FLOAT_EQ(m.getFloat("_Missing", -1), -1);
}

}  // namespace
