#pragma once
// How a filled picture shows only part of itself: the one list of fill kinds, shared by the UI
// image, the renderer's quads and the shader that cuts them (which reads the numbers).
namespace engine {

enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };

}  // namespace engine
