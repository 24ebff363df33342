/*
 * Moves a brush over a flat surface and checks which cells take paint. The tests only place the
 * brush and run a frame; the painter does its work during that frame, so the results of a move are
 * read after it.
 */
#include <gtest/gtest.h>

#include "PresentationFixture.h"
#include "engine/presentation/Paint.h"

using namespace engine;
using presentationtest::PresentationTest;

namespace {

struct PaintTest : PresentationTest {
    SceneObject* surfaceObject = make("Line");
    PaintSurface* surface = nullptr;
    SceneObject* brush = make("Brush");
    Painter* painter = brush->addComponent<Painter>();
    PaintTest() {
        surfaceObject->setLocalScale({2, 1, 4});  // a 2 x 4 strip
        surface = surfaceObject->addComponent<PaintSurface>();
        surface->cellsX = 8;
        surface->cellsZ = 16;
        // Called by hand once the cell counts are set, so that it sees them. The 2 x 4 strip then
        // has cells of 2 / 8 = 0.25 by 4 / 16 = 0.25.
        surface->onCreate();
        painter->radius = 0.6f;
    }
};

TEST_F(PaintTest, RatioGrowsAsThePainterPassesAndReachesOne) {
    brush->setPosition({5, 0, 0});
    rt.frame();
    EXPECT_EQ(surface->ratio, 0) << "a brush beside the surface paints nothing";

    float last = 0;
    // The sweep steps 0.4 across and 0.25 along, both less than the 0.6 radius, so the marks
    // overlap and no cell is left out.
    for (float x : {-0.8f, -0.4f, 0.0f, 0.4f, 0.8f})
        for (float z = -2; z <= 2; z += 0.25f) {
            brush->setPosition({x, 0.1f, z});
            rt.frame();
            EXPECT_GE(surface->ratio, last);
            last = surface->ratio;
        }
    EXPECT_FLOAT_EQ(surface->ratio, 1.0f);
    EXPECT_EQ(surface->paintedCells(), 8 * 16);

    surface->clear();
    EXPECT_EQ(surface->ratio, 0);
}

TEST_F(PaintTest, OnlyEnabledPaintersCloseToTheSurfacePaintARoundMark) {
    brush->setPosition({0, 3, 0});
    rt.frame();
    EXPECT_EQ(surface->ratio, 0) << "too far above the surface";

    painter->setEnabled(false);
    brush->setPosition({0, 0, 0});
    rt.frame();
    EXPECT_EQ(surface->ratio, 0) << "a switched-off painter paints nothing";

    painter->setEnabled(true);
    rt.frame();
    // Cells are 0.25 x 0.25 world units; a 0.6 radius covers about pi * 0.36 / 0.0625 of them.
    EXPECT_NEAR(surface->paintedCells(), 18, 4);
    // Cells are stored row by row, 8 to a row: index 7 * 8 + 4 = 60 is one of the four cells that
    // meet at the centre, under the brush.
    EXPECT_EQ(surface->cellColors()[7 * 8 + 4], Color::white());

    // The revision tells a renderer to redraw: only a change of cells or colours moves it.
    const int painted = surface->revision();
    rt.frames(3);
    EXPECT_EQ(surface->revision(), painted) << "a brush resting on its own mark changes nothing";
    surface->color = {1, 0, 0, 1};
    rt.frame();
    EXPECT_GT(surface->revision(), painted) << "the same cells in a new colour";
}

}  // namespace
