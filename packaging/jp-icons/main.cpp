// jp-icons ID OUTDIR SIZE...: draws the application icon from the game's own art (the pressing
// machine over a tile of cookie dough) and writes OUTDIR/<S>x<S>/apps/ID.png for each size S, the
// layout of a freedesktop icon theme.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/desktop/art/Pixmap.h"
#include "app/desktop/art/ProceduralArt.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;

constexpr int kArtSize = 128;  // the size the game's pictures are drawn at

// The picture centred on a rounded tile of the dough texture, at the art's own size.
app::Pixmap composeIcon() {
    const app::Pixmap dough = app::makeTexture("dough");
    const app::Pixmap machine = app::makePicture("upgrade_press");
    app::Pixmap icon(kArtSize, kArtSize);
    const float edge = 4, radius = 26;
    for (int y = 0; y < kArtSize; ++y)
        for (int x = 0; x < kArtSize; ++x) {
            float d =
                app::sdRoundedRect(x + 0.5f, y + 0.5f, edge, edge, kArtSize - edge, kArtSize - edge, radius);
            icon.blend(x, y, dough.at(x, y), std::clamp(0.5f - d, 0.0f, 1.0f));
        }
    const float inset = 14, scale = (kArtSize - 2 * inset) / kArtSize;
    for (int y = 0; y < kArtSize; ++y)
        for (int x = 0; x < kArtSize; ++x) {
            int sx = static_cast<int>((x - inset) / scale), sy = static_cast<int>((y - inset) / scale);
            if (sx < 0 || sy < 0 || sx >= kArtSize || sy >= kArtSize) continue;
            Color c = machine.at(sx, sy);
            icon.blend(x, y, {c.r, c.g, c.b, 1}, c.a);
        }
    return icon;
}

// Area-averaged resampling (alpha-weighted, so transparent pixels lend no colour to the edge).
app::Pixmap resample(const app::Pixmap& src, int size) {
    app::Pixmap out(size, size);
    const float step = static_cast<float>(src.width()) / static_cast<float>(size);
    const int taps = std::max(2, static_cast<int>(step * 2));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < taps; ++j)
                for (int i = 0; i < taps; ++i) {
                    int sx = std::min(src.width() - 1, static_cast<int>((x + (i + 0.5f) / taps) * step));
                    int sy = std::min(src.height() - 1, static_cast<int>((y + (j + 0.5f) / taps) * step));
                    Color c = src.at(sx, sy);
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            if (a > 0) out.set(x, y, {r / a, g / a, b / a, a / static_cast<float>(taps * taps)});
        }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: jp-icons ID OUTDIR SIZE...\n");
        return 2;
    }
    const std::string id = argv[1];
    const app::Pixmap icon = composeIcon();
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0) {
            std::fprintf(stderr, "jp-icons: '%s' is not a size in pixels\n", argv[i]);
            return 2;
        }
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        const fs::path folder = fs::path(argv[2]) / dim / "apps";
        std::error_code ec;
        fs::create_directories(folder, ec);
        const std::string file = (folder / (id + ".png")).string();
        const app::Pixmap scaled = resample(icon, size);
        if (ec || !stbi_write_png(file.c_str(), size, size, 4, scaled.data(), size * 4)) {
            std::fprintf(stderr, "jp-icons: cannot write '%s'\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
