#include "app/desktop/render/ShaderText.h"

namespace app {

namespace {
#ifdef __EMSCRIPTEN__
// WebGL 2 takes GLSL ES 3.00, which has no default precision for floats in fragment shaders nor
// for shadow samplers anywhere.
constexpr std::string_view kVersion =
    "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
#else
constexpr std::string_view kVersion = "#version 330 core\n";
#endif
}  // namespace

std::string shaderText(std::string_view stage, const std::vector<std::string_view>& defines,
                       std::initializer_list<std::string_view> pieces) {
    std::string text(kVersion);
    for (std::string_view d : defines) (text += "#define ") += d, text += '\n';
    for (std::string_view p : pieces) text += p;
    return text += stage;
}

}  // namespace app
