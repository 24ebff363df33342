/*
 * Checks the desktop art code by calling its generators and drawing helpers directly and
 * inspecting the data they return: mesh vertices and indices, pixmaps, decoded text, glyph quads
 * and draw commands. The tests share no state, so each can run alone. Expectations are mostly
 * properties, such as unit normals or one width being twice another, rather than stored pictures.
 * Only the font test depends on a file outside the code, and it skips its measurements when that
 * font cannot be loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/desktop/art/FontAtlas.h"
#include "app/desktop/art/MeshFactory.h"
#include "app/desktop/art/ProceduralArt.h"
#include "app/desktop/art/UiDrawList.h"

using namespace app;
using engine::MeshKind;

namespace {

TEST(ArtTest, MeshesHaveUnitNormalsValidIndicesAndFaceOutwards) {
    struct Case {
        MeshKind kind;
        bool closed;  // normals of a closed shape centred on the origin point away from it
    } cases[] = {{MeshKind::Box, true},    {MeshKind::RoundedBox, true}, {MeshKind::Cylinder, true},
                 {MeshKind::Sphere, true}, {MeshKind::Plane, false},     {MeshKind::Quad, false},
                 {MeshKind::Ring, false}};
    for (auto& c : cases)
        for (auto detail : {MeshDetail::Full, MeshDetail::Medium, MeshDetail::Low, MeshDetail::Tiny}) {
            MeshData m = makeMesh(c.kind, detail);
            // Tags a failure with kind and detail in one number: kind 2 at detail 3 reads 23.
            SCOPED_TRACE(static_cast<int>(c.kind) * 10 + static_cast<int>(detail));
            // An empty mesh would pass every loop below without checking anything.
            ASSERT_FALSE(m.indices.empty());
            EXPECT_EQ(m.indices.size() % 3, 0u);
            // Fatal on purpose: the winding check below uses these indices to read the vertex
            // array unchecked.
            for (auto i : m.indices) ASSERT_LT(i, m.vertices.size());
            for (auto& v : m.vertices) {
                float len = std::sqrt(v.normal[0] * v.normal[0] + v.normal[1] * v.normal[1] +
                                      v.normal[2] * v.normal[2]);
                EXPECT_NEAR(len, 1.0f, 1e-4f);
                for (float p : v.position) EXPECT_LE(std::fabs(p), 0.5f + 1e-4f) << "unit-sized";
                if (c.closed) {
                    // Dot product of position and normal. A box corner at (0.5, 0.5, 0.5) with
                    // normal (0, 0, 1) gives 0.5; an inward normal would give -0.5. The small
                    // tolerance allows for rounding around zero.
                    float d = v.position[0] * v.normal[0] + v.position[1] * v.normal[1] +
                              v.position[2] * v.normal[2];
                    EXPECT_GE(d, -1e-4f);
                }
            }
            // Triangles wind counter-clockwise seen from outside: in this left-handed frame that means
            // cross(b - a, c - a) points against the normal.
            const auto& V = m.vertices;
            int agree = 0, degenerate = 0;
            for (std::size_t t = 0; t < m.indices.size(); t += 3) {
                const float* a = V[m.indices[t]].position;
                const float* b = V[m.indices[t + 1]].position;
                const float* cc = V[m.indices[t + 2]].position;
                float e1[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]},
                      e2[3] = {cc[0] - a[0], cc[1] - a[1], cc[2] - a[2]};
                // The cross product of the two edges; its direction gives the winding, its length
                // twice the triangle's area.
                float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                              e1[0] * e2[1] - e1[1] * e2[0]};
                const float* vn = V[m.indices[t]].normal;
                // Squared length of that cross product, so the threshold below means a length
                // under 1e-6. Such a sliver has no reliable direction and is counted apart.
                float area2 = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
                if (area2 < 1e-12f)
                    ++degenerate;  // the sphere's pole rows
                else
                    agree += (n[0] * vn[0] + n[1] * vn[1] + n[2] * vn[2]) < 0 ? 1 : 0;
            }
            // Every triangle has to be in one of the two counts, so a single flipped one makes the
            // sum fall short.
            EXPECT_EQ(agree + degenerate, static_cast<int>(m.indices.size() / 3));
        }
}

TEST(ArtTest, LowerMeshDetailsHaveFewerTrianglesAndTheLowRoundedBoxStaysInsideTheFullOne) {
    for (auto kind : {MeshKind::RoundedBox, MeshKind::Cylinder, MeshKind::Sphere, MeshKind::Ring}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Index counts stand in for triangle counts, as each triangle takes three indices.
        std::size_t full = makeMesh(kind, MeshDetail::Full).indices.size();
        std::size_t medium = makeMesh(kind, MeshDetail::Medium).indices.size();
        std::size_t low = makeMesh(kind, MeshDetail::Low).indices.size();
        // Low must save more than half of the full mesh, while medium may equal either neighbour.
        EXPECT_LT(low, full / 2);
        EXPECT_LE(medium, full);
        EXPECT_GE(medium, low);
        EXPECT_LE(makeMesh(kind, MeshDetail::Tiny).indices.size(), low);
    }
    // The low box casts the shadows the full one receives: a vertex outside the rounded surface
    // would shade the full shape's own edges.
    const float radius = 0.12f, inner = 0.5f - radius;
    // Measures how far each vertex lies from the inner box of half-size 0.38; the rounded surface
    // is 0.12 away from it. A face centre (0.5, 0, 0) gives 0.12 and passes, whereas a sharp
    // corner (0.5, 0.5, 0.5) gives about 0.21 and fails.
    for (const MeshVertex& v : makeMesh(MeshKind::RoundedBox, MeshDetail::Low).vertices) {
        float d2 = 0;
        for (float p : v.position) {
            float out = std::max(std::fabs(p) - inner, 0.0f);
            d2 += out * out;
        }
        EXPECT_LE(std::sqrt(d2), radius + 1e-4f);
    }
}

TEST(ArtTest, EveryNamedTextureAndPictureIsDrawnAndUnknownNamesAreEmpty) {
    for (auto& n : textureNames()) {
        Pixmap p = makeTexture(n);
        EXPECT_GT(p.width(), 0) << n;
    }
    for (auto& n : pictureNames()) {
        Pixmap p = makePicture(n);
        ASSERT_EQ(p.width(), 128) << n;
        int opaque = 0, clear = 0;
        // The conditional picks which counter to raise; an alpha of exactly 0.5 counts as clear.
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) (p.at(x, y).a > 0.5f ? opaque : clear) += 1;
        EXPECT_GT(opaque, 300) << n << " draws something";
        EXPECT_GT(clear, 300) << n << " keeps a transparent background";
    }
    // An unknown name yields a pixmap of width 0, which callers can test for.
    EXPECT_EQ(makeTexture("nope").width(), 0);
    EXPECT_EQ(makePicture("nope").width(), 0);
}

TEST(ArtTest, Utf8DecodingReplacesMalformedBytes) {
    EXPECT_EQ(decodeUtf8("Ab"), (std::vector<char32_t>{'A', 'b'}));
    // Two bytes make one code point: the low five bits of C3 give 3, shifted left by six is C0,
    // and the low six bits of A9 add 29, giving E9.
    EXPECT_EQ(decodeUtf8("\xC3\xA9"), (std::vector<char32_t>{0xE9}));
    EXPECT_EQ(decodeUtf8("\xC3"), (std::vector<char32_t>{0xFFFD})) << "truncated sequence";
    // FF can never begin a sequence, so it alone is replaced and the letter after it survives.
    EXPECT_EQ(decodeUtf8("\xFFx"), (std::vector<char32_t>{0xFFFD, 'x'}));
}

TEST(ArtTest, FontLayoutScalesWithSizeAndAMissingFontIsAClearError) {
    FontAtlas font;
    std::string error;
    ASSERT_FALSE(font.load("/nonexistent/font.ttf", 32, error));
    // The message has to name the path that failed.
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    // Loads into the same atlas that just failed, so a failed load must not prevent a later one.
    if (!font.load(FontAtlas::kDefaultPath, 64, error)) GTEST_SKIP() << error;
    float w1 = font.width("Level 12", 32), w2 = font.width("Level 12", 64);
    EXPECT_GT(w1, 0);
    // Width is linear in the requested size, whatever size the atlas was loaded at.
    EXPECT_NEAR(w2, 2 * w1, 1e-3f);
    EXPECT_EQ(font.layout("a b", 32).size(), 2u) << "spaces advance without a quad";
}

TEST(ArtTest, WidgetLooksShowPressedAndNonInteractableStates) {
    UiDrawList normal, pressed, off;
    engine::ScreenRect r{0, 0, 200, 80};
    engine::Color c{0.5f, 0.7f, 1.0f, 1};
    normal.button(r, c, "GO", false, true);
    pressed.button(r, c, "GO", true, true);
    off.button(r, c, "GO", false, false);
    // Relies on the face being the second command a button emits; a change to that order breaks
    // the checks below.
    auto face = [](const UiDrawList& l) { return l.commands()[1]; };
    EXPECT_LT(face(pressed).color.b, face(normal).color.b) << "pressed is darker";
    EXPECT_LT(face(pressed).rect.width, face(normal).rect.width) << "and a little smaller";
    // The input colour has red 0.5 and green 0.7, so the two are equal only if the colour was
    // greyed.
    EXPECT_FLOAT_EQ(face(off).color.r, face(off).color.g) << "non-interactable is grey";
    EXPECT_FLOAT_EQ(face(off).color.a, 1.0f) << "and opaque: nothing behind it shows through";

    UiDrawList field;
    // With empty text the last command carries the placeholder; the unfocused field shows no
    // caret.
    field.inputField(r, "", "Enter a value", false, true);
    EXPECT_EQ(field.commands().back().text, "Enter a value");
    EXPECT_FALSE(field.commands().back().caret);
    field.clear();
    field.inputField(r, "12", "Enter a value", true, true);
    EXPECT_EQ(field.commands().back().text, "12");
    EXPECT_TRUE(field.commands().back().caret);
}

}  // namespace
