/*
 * Fills the runtime's active scene with a moving demo: a machine on a track, gates, soft cubes, a
 * conveyor band, paintable planes, particles and a follow camera. Small helpers build each group
 * out of primitive meshes, and some of them store handles in a driver component, which then moves
 * those parts on each update. The driver is therefore created before the groups, and the scene
 * goes live last, when the handles are set. Positions are fixed numbers that depend on each other
 * across helpers, so moving one group may mean moving its neighbours.
 */
#include "tests/app/demo/DemoScene.h"

#include <cmath>
#include <string>

#include "engine/presentation/Animator.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/DirectionalLight.h"
#include "engine/presentation/Outline.h"
#include "engine/presentation/Paint.h"
#include "engine/presentation/ParticleObject.h"
#include "engine/presentation/Renderer.h"
#include "engine/presentation/SceneText.h"
#include "engine/presentation/SpringBone.h"
#include "engine/presentation/SpriteRenderer.h"
#include "engine/presentation/VirtualCameraRig.h"

namespace app {

using engine::Color;
using engine::MeshKind;
using engine::SceneObject;
using engine::Vec3;

namespace {

// Users index this with i % 6, so the modulo must change along with the number of colours.
const Color kPastel[] = {{1.0f, 0.55f, 0.62f, 1}, {0.5f, 0.78f, 1.0f, 1},  {0.62f, 0.9f, 0.55f, 1},
                         {1.0f, 0.8f, 0.4f, 1},   {0.78f, 0.62f, 1.0f, 1}, {0.45f, 0.9f, 0.85f, 1}};

// Moves the demo along: the machine rides forward and sways, the band scrolls, the cube under the
// roller squashes, and the painter sweeps over the planes.
class DemoDriver : public engine::Component {
  public:
    // Filled in while the scene is built; a handle that is empty is skipped in the update, and
    // that part just stands still.
    engine::Handle<SceneObject> player, painter;
    engine::Handle<engine::SkinnedMeshRenderer> squashed;
    engine::Handle<engine::MeshRenderer> band;
    void onUpdate() override {
        float t = static_cast<float>(time().time());
        // x stays within 1.2 of the middle; z runs from 2 to 10 at 2 units a second and jumps back
        // after 4 seconds, short of the gates at z = 14.
        if (player) player->setPosition({std::sin(t * 0.8f) * 1.2f, 0, 2 + std::fmod(t * 2.0f, 8.0f)});
        // Scrolling adds up frame by frame, unlike the other motions here, which are worked out
        // afresh from the absolute time.
        if (band) band->material().mainTextureOffset.y -= 2 * time().deltaTime();
        // The weight swings between 0 and 100.
        if (squashed) squashed->setBlendShapeWeight(0, 50 + 50 * std::sin(t * 2.5f));
        // x runs from -10.8 to -8.0, inside the planes' width of -10.9 to -7.9, while z sweeps
        // from 22 to 32 and starts over.
        if (painter)
            painter->setPosition({-9.4f + std::sin(t * 1.7f) * 1.4f, 0.3f, 22 + std::fmod(t * 1.5f, 10.0f)});
    }
};

// The position and scale are local to the parent; with no parent the object is placed in the scene
// itself. The object is returned so that callers can turn it, tag it or adjust its renderer.
SceneObject* box(engine::Scene& s, const std::string& name, Vec3 pos, Vec3 scale, Color c,
                 MeshKind kind = MeshKind::Box, SceneObject* parent = nullptr,
                 const std::string& texture = {}, engine::Vec2 tiling = {1, 1}) {
    SceneObject* o = s.createObject(name, parent);
    o->setLocalPosition(pos);
    o->setLocalScale(scale);
    auto* r = o->addComponent<engine::MeshRenderer>();
    r->mesh = kind;
    r->material().color = c;
    r->material().mainTexture = texture;
    r->material().mainTextureScale = tiling;
    return o;
}

SceneObject* label(engine::Scene& s, SceneObject* parent, Vec3 pos, const std::string& text, Color c,
                   float size) {
    SceneObject* o = s.createObject("Label", parent);
    o->setLocalPosition(pos);
    auto* t = o->addComponent<engine::SceneText>();
    t->text = text, t->color = c, t->fontSize = size;
    return o;
}

SceneObject* jellyCube(engine::Scene& s, Vec3 pos, Color c, int level, bool pressable) {
    SceneObject* cube = s.createObject("JellyCube");
    cube->setTag("PressedObject");
    cube->setPosition(pos);
    s.createObject("Root", cube);
    // buildDemoScene finds this child by its name to animate the first cube, so the two names must
    // match.
    SceneObject* body = s.createObject("Body", cube);
    // Half of the 1.8 scale, so that a body one unit high stands on the cube's own origin.
    body->setLocalPosition({0, 0.9f, 0});
    body->setLocalScale({1.8f, 1.8f, 1.8f});
    auto* r = body->addComponent<engine::SkinnedMeshRenderer>();
    r->material().color = c;
    // Being pressable changes nothing but the label's colour: green if so, red if not.
    label(s, cube, {0, 2.6f, 0}, "Level " + std::to_string(level),
          pressable ? Color{0.2f, 0.8f, 0.3f, 1} : Color{0.95f, 0.25f, 0.3f, 1}, 0.7f);
    cube->addComponent<engine::SpringBone>();
    return cube;
}

void gate(engine::Scene& s, Vec3 pos, Color c, const std::string& amount, const std::string& buff) {
    SceneObject* g = s.createObject("Gate");
    g->setPosition(pos);
    box(s, "PostL", {-1.7f, 1.5f, 0}, {0.3f, 3, 0.3f}, {1, 1, 1, 1}, MeshKind::RoundedBox, g);
    box(s, "PostR", {1.7f, 1.5f, 0}, {0.3f, 3, 0.3f}, {1, 1, 1, 1}, MeshKind::RoundedBox, g);
    SceneObject* pane =
        box(s, "Pane", {0, 1.6f, 0}, {3.2f, 2.6f, 1}, {c.r, c.g, c.b, 0.55f}, MeshKind::Quad, g);
    // The pane is see-through (alpha 0.55), so a solid shadow under it would look wrong.
    pane->getComponent<engine::MeshRenderer>()->castShadows = false;
    // The labels stand 0.7 in front of the pane, on the side the camera looks from.
    label(s, g, {0, 2.2f, -0.7f}, amount, {1, 1, 1, 1}, 1.1f);
    label(s, g, {0, 1.3f, -0.7f}, buff, {1, 1, 1, 1}, 0.55f);
}

// The parts hang under the player, so the driver moves the whole machine by setting one position.
void machine(engine::Scene& s, SceneObject* player) {
    const Color frame{0.55f, 0.7f, 1.0f, 1}, accent{1.0f, 0.62f, 0.7f, 1};
    SceneObject* m = s.createObject("Machine", player);
    box(s, "Base", {0, 0.25f, 0}, {3.4f, 0.5f, 2.2f}, frame, MeshKind::RoundedBox, m);
    box(s, "SideL", {-1.55f, 1.4f, 0}, {0.35f, 2.2f, 1.8f}, frame, MeshKind::RoundedBox, m);
    box(s, "SideR", {1.55f, 1.4f, 0}, {0.35f, 2.2f, 1.8f}, frame, MeshKind::RoundedBox, m);
    box(s, "Top", {0, 2.6f, 0}, {3.4f, 0.45f, 2.0f}, accent, MeshKind::RoundedBox, m);
    SceneObject* roller =
        box(s, "Roller", {0, 1.0f, 0.4f}, {0.9f, 2.6f, 0.9f}, {0.95f, 0.95f, 1, 1}, MeshKind::Cylinder, m);
    // A quarter turn about z lays the cylinder on its side, so its 2.6 length runs across the
    // machine between the two side walls.
    roller->setLocalEulerAngles({0, 0, 90});
    SceneObject* sheet = box(s, "Sheet", {0, 0.52f, -1.8f}, {2.4f, 0.08f, 1.8f}, kPastel[0], MeshKind::Box, m,
                             "stripes", {1, 2});
    (void)sheet;
    m->addComponent<engine::Outline>()->width = 0;
}

void band(engine::Scene& s, DemoDriver& d) {
    SceneObject* b = box(s, "Band", {-6.15f, 0.35f, 30}, {2.4f, 0.3f, 60}, {0.82f, 0.84f, 0.9f, 1},
                         MeshKind::Box, nullptr, "stripes", {1, 12});
    d.band = b->getComponent<engine::MeshRenderer>();
    // The band's top is at 0.35 + 0.15 = 0.5 and a sheet's underside at 0.56 - 0.05 = 0.51; the
    // small gap keeps the two faces from flickering. The sheets stay put while the band's texture
    // scrolls.
    for (int i = 0; i < 8; ++i)
        box(s, "PressedSheet", {-6.15f, 0.56f, 6.0f + static_cast<float>(i) * 4.5f}, {1.8f, 0.1f, 1.6f},
            kPastel[i % 6], MeshKind::RoundedBox, nullptr, "stripes", {1, 1});
    SceneObject* machineAtEnd = box(s, "PlaneMachine", {-6.15f, 1.6f, 62}, {3.2f, 3.2f, 3.2f},
                                    {1.0f, 0.78f, 0.45f, 1}, MeshKind::RoundedBox);
    machineAtEnd->setTag("Machine");
}

void planes(engine::Scene& s, DemoDriver& d, int rows) {
    for (int i = 0; i < rows; ++i) {
        SceneObject* p = box(s, "Plane", {-9.4f, 0.2f, 22.0f + static_cast<float>(i) * 2.6f},
                             {3.0f, 0.12f, 2.0f}, kPastel[(i + 2) % 6], MeshKind::RoundedBox);
        p->setTag("Plane");
        SceneObject* decal = s.createObject("Decal", p);
        // Local units are scaled by the plane: 0.55 x 0.12 = 0.066 above its centre, just clear of
        // the top face at 0.06.
        decal->setLocalPosition({0, 0.55f, 0});
        auto* surface = decal->addComponent<engine::PaintSurface>();
        surface->color = {1.0f, 0.95f, 0.85f, 1};
    }
    SceneObject* cutter = s.createObject("Cutter");
    // The same point the driver gives at time 0, so the cutter does not jump on a first update at
    // that time.
    cutter->setPosition({-9.4f, 0.3f, 22});
    cutter->addComponent<engine::Painter>()->radius = 0.45f;
    box(s, "CutterBody", {0, 1.2f, 0}, {0.8f, 0.6f, 0.8f}, {0.95f, 0.6f, 0.7f, 1}, MeshKind::Cylinder,
        cutter);
    d.painter = cutter;
}

void cookies(engine::Scene& s) {
    for (int i = 0; i < 3; ++i) {
        SceneObject* c = box(s, "Cookie", {-9.5f + static_cast<float>(i) * 1.4f, 2.4f, 66},
                             {1.2f, 0.25f, 1.2f}, {1, 1, 1, 1}, MeshKind::Cylinder, nullptr, "dough", {1, 1});
        // Tips the discs so that their flat tops face back towards the camera.
        c->setLocalEulerAngles({-70, 0, 0});
    }
}

}  // namespace

// The heavy variant has the same layout with more load: 60 cubes instead of 6, 16 planes instead
// of 5 and bursts of 400 particles instead of 60.
void buildDemoScene(engine::Runtime& rt, bool heavy) {
    engine::Scene& s = rt.activeScene();
    SceneObject* world = s.createObject("Demo");
    auto* driver = world->addComponent<DemoDriver>();

    SceneObject* light = s.createObject("Directional Light");
    light->addComponent<engine::DirectionalLight>();

    box(s, "Ground", {0, -0.6f, 40}, {60, 1, 140}, {0.74f, 0.9f, 0.78f, 1}, MeshKind::Box, nullptr, "checker",
        {12, 28});
    // The track's top lies at 0.1, above the ground's at -0.1; the cubes below are placed at that
    // same 0.1.
    box(s, "Track", {0, -0.05f, 40}, {8, 0.3f, 120}, {0.96f, 0.95f, 1.0f, 1}, MeshKind::RoundedBox, nullptr,
        "grid", {2, 30});
    for (float x : {-4.3f, 4.3f})
        box(s, "SideWall", {x, 0.35f, 40}, {0.5f, 0.6f, 120}, {1.0f, 0.72f, 0.78f, 1}, MeshKind::RoundedBox);

    SceneObject* player = s.createObject("Player");
    player->setTag("Player");
    machine(s, player);
    driver->player = player;

    gate(s, {-2, 0, 14}, {0.35f, 0.65f, 1.0f, 1}, "+5", "Power");
    gate(s, {2, 0, 14}, {1.0f, 0.4f, 0.45f, 1}, "-2", "Length");
    int cubes = heavy ? 60 : 6;
    for (int i = 0; i < cubes; ++i) {
        // Heavy fills three lanes, as i % 3 - 1 gives -1, 0, 1 and so x = -2.4, 0, 2.4; the light
        // scene alternates between two sides.
        float x = heavy ? static_cast<float>(i % 3 - 1) * 2.4f : (i % 2 == 0 ? -1.5f : 1.5f);
        auto* c = jellyCube(s, {x, 0.1f, 20.0f + static_cast<float>(i) * (heavy ? 1.6f : 5.0f)},
                            kPastel[i % 6], 2 + i, i % 4 != 3);
        if (i == 0) driver->squashed = c->findChild("Body")->getComponent<engine::SkinnedMeshRenderer>();
    }
    band(s, *driver);
    planes(s, *driver, heavy ? 16 : 5);
    cookies(s);

    SceneObject* ring = s.createObject("UnlockRing");
    ring->setPosition({0, 3.5f, 9});
    ring->setLocalScale({1.6f, 1.6f, 1.6f});
    auto* sr = ring->addComponent<engine::SpriteRenderer>();
    sr->sprite = "ring", sr->color = {1, 0.85f, 0.3f, 1}, sr->arc = 0.7f, sr->billboard = true;
    SceneObject* burst = s.createObject("GateParticle");
    burst->setPosition({-2, 1.5f, 14});
    auto* p = burst->addComponent<engine::ParticleObject>();
    p->looping = true, p->burstCount = heavy ? 400 : 60, p->duration = 1.2f;

    SceneObject* cam = s.createObject("Main Camera");
    cam->setTag(std::string(engine::Camera::kMainTag));
    auto* camera = cam->addComponent<engine::Camera>();
    camera->farClip = 300;
    camera->backgroundColor = {0.55f, 0.78f, 1.0f, 1};
    SceneObject* rig = s.createObject("CameraRig");
    auto* animator = rig->addComponent<engine::Animator>();
    animator->states = {"Runner", "MiniGame", "LevelEnd"};
    auto* vr = rig->addComponent<engine::VirtualCameraRig>();
    vr->follow = player;
    vr->runnerOffset = {0, 13, -12};
    vr->runnerLook = {0, 0, 11};
    // Comes last, so that a scene not yet live starts with its objects and handles in place; one
    // that is already live is left as it is.
    if (!s.live()) s.goLive();
}

}  // namespace app
