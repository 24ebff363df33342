#include "app/desktop/render/FrameRenderer.h"

#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "game/session/SessionPaths.h"

namespace app {

namespace {

// An install keeps a copy of the font beside its content (share/jellypress/fonts), so a prefix
// works on a system without the fonts package; elsewhere the system's copy is used.
std::string defaultFontPath() {
    const std::string content = game::shippedContentDir();
    if (!content.empty()) {
        std::error_code ec;
        const std::filesystem::path installed = std::filesystem::path(content).parent_path() / "fonts" /
                                                std::filesystem::path(FontAtlas::kDefaultPath).filename();
        if (std::filesystem::is_regular_file(installed, ec)) return installed.string();
    }
    return FontAtlas::kDefaultPath;
}

// Writes every byte and closes the file, so that a full disk or a failing device (which buffered
// writes only report at the flush) is an error rather than a screenshot that is not there.
bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    const int why = errno;
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) error = "could not write the screenshot '" + path + "': " + std::strerror(why ? why : errno);
    return ok;
}

}  // namespace

bool FrameRenderer::init(std::string& error, const std::string& fontPath) {
    return batch_.init(error) && scene_.init(error) &&
           art_.loadFont(fontPath.empty() ? defaultFontPath() : fontPath, error);
}

namespace {

// What of the UI a world label must not sit under: its solid pieces and its text, leaving out
// what spans much of the screen (touch areas, backdrops), which would hide every label.
void coveredBy(const UiDrawList& ui, int width, int height, std::vector<engine::ScreenRect>& out) {
    out.clear();
    float screen = static_cast<float>(width) * static_cast<float>(height);
    for (const UiCommand& c : ui.commands()) {
        bool solid = c.kind == UiCommand::Kind::Text || c.color.a > 0.3f;
        if (solid && c.rect.width * c.rect.height < screen * 0.25f) out.push_back(c.rect);
    }
}

}  // namespace

void FrameRenderer::render(engine::Runtime& rt, const UiDrawList& ui, int width, int height) {
    scene_.clock().start();
    coveredBy(ui, width, height, covered_);
    scene_.render(rt, width, height, covered_);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ui_.draw(ui, width, height);
    glDisable(GL_BLEND);
    scene_.clock().end(PassClock::Ui);
}

void FrameRenderer::clearBars(int drawableWidth, int drawableHeight) const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

std::vector<std::uint8_t> FrameRenderer::readPixels(int width, int height) const {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width * height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(originX_, originY_, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL reads bottom row first; images store the top row first.
    std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> tmp(row);
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = px.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = px.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return px;
}

bool FrameRenderer::writePng(const std::string& path, int width, int height, std::string& error) const {
    auto px = readPixels(width, height);
    std::error_code ec;
    auto dir = std::filesystem::path(path).parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    std::vector<unsigned char> png;
    const auto append = [](void* out, void* data, int size) {
        auto* bytes = static_cast<unsigned char*>(data);
        static_cast<std::vector<unsigned char>*>(out)->insert(
            static_cast<std::vector<unsigned char>*>(out)->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, px.data(), width * 4) || png.empty()) {
        error = "could not encode the screenshot '" + path + "'";
        return false;
    }
    return writeFile(path, png, error);
}

}  // namespace app
