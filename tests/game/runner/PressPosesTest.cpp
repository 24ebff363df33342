// The press animation frame by frame: every object's pose, look and activity through a partial and
// a whole press, checked against a recorded trace of per-frame digests, so a rewrite of how the
// press sequences its tweens cannot shift anything by a frame unnoticed. After a deliberate change
// to the animation, rewrite the trace with JP_WRITE_PRESS_POSES=1 and review it like any change.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/presentation/Renderer.h"
#include "tests/game/runner/RunnerRig.h"

namespace runnertest {
namespace {

constexpr const char* kTracePath = JP_RUNNER_TEST_DIR "/PressPoses.trace";

void appendf(std::string& out, const char* format, auto... values) {
    char buf[192];
    std::snprintf(buf, sizeof buf, format, values...);
    out += buf;
}

// What a player could see of every object, to a tenth of a thousandth.
std::string pose(engine::Scene& scene) {
    std::string out;
    scene.forEachObject([&out](engine::SceneObject& o) {
        const engine::Vec3 p = o.position(), k = o.localScale();
        const engine::Quat q = o.rotation();
        appendf(out, "%s %d %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f\n", o.name().c_str(),
                o.activeInHierarchy() ? 1 : 0, p.x, p.y, p.z, q.x, q.y, q.z, q.w, k.x, k.y, k.z);
        for (engine::Renderer* r : o.getComponents<engine::Renderer>()) {
            const engine::Material& m = r->material();
            appendf(out, " look %.4f %.4f %.4f %.4f %.4f %.4f\n", m.color.r, m.color.g, m.color.b, m.color.a,
                    m.mainTextureOffset.x, m.mainTextureOffset.y);
        }
        if (auto* skin = o.getComponent<engine::SkinnedMeshRenderer>())
            for (float w : skin->blendShapeWeights) appendf(out, " weight %.4f\n", w);
    });
    return out;
}

std::string digest(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    std::string out;
    appendf(out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

std::vector<std::string> readTrace() {
    std::vector<std::string> lines;
    std::ifstream in(kTracePath);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

using PressPoses = RunnerRig;

TEST_F(PressPoses, TwoPressesMatchTheRecordedTraceFrameByFrame) {
    setUpgradeLevels(2, 2);
    engine::SceneObject* partly = cube(15);
    engine::SceneObject* whole = cube(2, {0.2f, 0.6f, 0.9f, 1}, 12);
    std::vector<std::string> frames, digests;
    auto record = [&](int count) {
        for (int i = 0; i < count; ++i) {
            rt.frame();
            frames.push_back(pose(scene()));
            digests.push_back(digest(frames.back()));
        }
    };
    touch(*partly);
    record(200);
    touch(*whole);
    record(200);

    if (std::getenv("JP_WRITE_PRESS_POSES")) {
        std::ofstream out(kTracePath);
        for (const std::string& d : digests) out << d << '\n';
        GTEST_SKIP() << "wrote " << kTracePath;
    }
    const std::vector<std::string> expected = readTrace();
    ASSERT_EQ(expected.size(), digests.size()) << kTracePath;
    for (std::size_t i = 0; i < digests.size(); ++i)
        ASSERT_EQ(digests[i], expected[i]) << "the press differs first at frame " << i << ", which reads:\n"
                                           << frames[i];
}

}  // namespace
}  // namespace runnertest
