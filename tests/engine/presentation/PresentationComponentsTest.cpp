/*
 * Checks the state kept by renderers, particles, animators and spring bones on a live scene. Time
 * passes only through rt.frame and rt.frames, at 60 frames a second, so durations are counted in
 * frames. Wrong indexes and names are expected to be logged with the object's name and to leave
 * the state as it was.
 */
#include <gtest/gtest.h>

#include "PresentationFixture.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/ParticleObject.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/SpringBone.h"

using namespace engine;
using presentationtest::PresentationTest;

namespace {

using ComponentsTest = PresentationTest;

TEST_F(ComponentsTest, MissingMaterialsAndBlendShapesLogAndTouchNothing) {
    auto* o = make("Obstacle");
    auto* skinned = o->addComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(o->getComponent<MeshRenderer>(), nullptr) << "a skinned renderer is not a mesh renderer";
    EXPECT_EQ(o->getComponent<Renderer>(), skinned);

    EXPECT_EQ(skinned->materialAt(1), nullptr);
    EXPECT_TRUE(capture->contains("Obstacle: SkinnedMeshRenderer has no material 1 (it has 1)"));

    // Writing index 2 leaves a list of three weights, 0 to 2. Reading index 9 gives zero and
    // writing index -1 is refused, and neither changes that size.
    skinned->setBlendShapeWeight(2, 70);
    EXPECT_FLOAT_EQ(skinned->getBlendShapeWeight(2), 70);
    EXPECT_FLOAT_EQ(skinned->getBlendShapeWeight(0), 0);
    EXPECT_FLOAT_EQ(skinned->getBlendShapeWeight(9), 0);
    skinned->setBlendShapeWeight(-1, 5);
    EXPECT_EQ(skinned->blendShapeWeights.size(), 3u);
    EXPECT_TRUE(capture->contains("has no blend shape -1"));

    skinned->materials.clear();
    skinned->material().color = Color::red();
    EXPECT_EQ(skinned->materials.size(), 1u) << "material() makes one for an empty list";
}

TEST_F(ComponentsTest, ParticlesPlayOnEnableEndAfterTheirDurationAndStopWhenSwitchedOff) {
    auto* o = make("Burst");
    auto* p = o->addComponent<ParticleObject>();
    p->duration = 0.5f;
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->playCount(), 1);
    rt.frames(20);  // 1/3 s
    EXPECT_TRUE(p->isPlaying());
    // Now 40 frames, or 2/3 s, have passed, which is beyond the 0.5 s duration.
    rt.frames(20);
    EXPECT_FALSE(p->isPlaying());

    p->looping = true;
    p->play();
    rt.frames(60);
    EXPECT_TRUE(p->isPlaying()) << "a looping burst keeps playing";
    o->setActive(false);
    EXPECT_FALSE(p->isPlaying());
    o->setActive(true);
    EXPECT_TRUE(p->isPlaying());
    // The three plays are the first enable, the call to play and the second enable. The 60 looping
    // frames last 1 s, twice the duration, yet add nothing to the count.
    EXPECT_EQ(p->playCount(), 3);

    p->playOnAwake = false;
    o->setActive(false);
    o->setActive(true);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(ComponentsTest, AnimatorPlaysKnownStatesAndKeepsBooleans) {
    auto* a = make("Rig")->addComponent<Animator>();
    a->states = {"Runner", "MiniGame", "LevelEnd"};
    // Called again by hand because the states were filled in after the component was added, and
    // this is where the first one is chosen.
    a->onCreate();
    EXPECT_EQ(a->currentState(), "Runner") << "the first state plays when none is named";
    a->play("MiniGame");
    EXPECT_EQ(a->currentState(), "MiniGame");
    a->play("Dance");
    EXPECT_EQ(a->currentState(), "MiniGame");
    EXPECT_TRUE(capture->contains("Rig: Animator has no state 'Dance'"));

    a->setBool("Run", true);
    // Setting a flag twice must not store its name twice; trueParameters is compared with a list
    // of one.
    a->setBool("Run", true);
    EXPECT_TRUE(a->getBool("Run"));
    EXPECT_EQ(get(*a, "trueParameters"), Json::array({"Run"}));
    a->setBool("Run", false);
    EXPECT_FALSE(a->getBool("Run"));
    EXPECT_FALSE(a->getBool("Never"));
}

TEST_F(ComponentsTest, SpringBoneLagsBehindMovementAndSettles) {
    auto* o = make("Cube");
    auto* s = o->addComponent<SpringBone>();
    rt.frame();
    o->setPosition({0, 0, 0.3f});
    rt.frame();
    EXPECT_LT(s->offset.z, 0) << "the top trails behind a forward move";
    EXPECT_LE(s->offset.length(), s->maxOffset + 1e-5f);
    rt.frames(300);
    EXPECT_LT(s->offset.length(), 1e-3f) << "the wobble dies out once the object stops";

    // A fresh move sets the bone wobbling again, otherwise the settled offset could pass for one
    // that was reset.
    o->setPosition({0, 0, 0.6f});
    rt.frame();
    s->setEnabled(false);
    EXPECT_EQ(s->offset, Vec3{}) << "switched off, the jiggle stops at once";
}

}  // namespace
