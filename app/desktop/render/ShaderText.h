#pragma once
// The renderer's GLSL, kept in render/shaders/ and compiled into the program, and the one place
// that turns a stage's file into the text the GL compiles: the version line of the GL in use, the
// defines that pick a variant, the shared pieces the stage calls, then the stage itself.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace app {

namespace shaders {
extern const std::string_view kDeformGlsl;  // deformedWorld(): squash, bulge and shear of a shape
extern const std::string_view kMeshVert, kMeshFrag;
extern const std::string_view kShadowVert, kShadowFrag;
extern const std::string_view kSkyVert, kSkyFrag;
extern const std::string_view kQuadVert, kQuadFrag;
}  // namespace shaders

std::string shaderText(std::string_view stage, const std::vector<std::string_view>& defines = {},
                       std::initializer_list<std::string_view> pieces = {});

}  // namespace app
