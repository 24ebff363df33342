#include "app/desktop/render/ShaderText.h"

namespace app {

namespace {
constexpr std::string_view kVersion = "#version 330 core\n";
}

std::string shaderText(std::string_view stage, const std::vector<std::string_view>& defines,
                       std::initializer_list<std::string_view> pieces) {
    std::string text(kVersion);
    for (std::string_view d : defines) (text += "#define ") += d, text += '\n';
    for (std::string_view p : pieces) text += p;
    return text += stage;
}

}  // namespace app
