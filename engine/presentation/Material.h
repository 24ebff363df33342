#pragma once
// How a surface looks: a colour, a main texture (a name the renderer generates: "stripes", "grid",
// "dough", "checker", or empty for none) with offset and tiling, other named textures and named
// float properties. A material is a value: every renderer holds its own copies, so recolouring one
// cube never recolours another. As an asset, content can define shared materials that game code
// copies onto renderers (a renderer field given an asset id copies it).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vec.h"

namespace engine {

struct NamedFloat {
    std::string name;
    float value = 0;
    bool operator==(const NamedFloat&) const = default;
};

struct NamedTexture {
    std::string name;
    std::string texture;
    bool operator==(const NamedTexture&) const = default;
};

class Material final : public Asset {
  public:
    // Lets a Material value field be declared as a reference to Material assets in the registry.
    using element_type = Material;

    Color color;
    std::string mainTexture;
    Vec2 mainTextureOffset{0, 0};
    Vec2 mainTextureScale{1, 1};
    std::vector<NamedTexture> textures;
    std::vector<NamedFloat> floats;

    // Named access as shaders name things: "_BaseMap" and "_MainTex" are the main texture,
    // "_BaseColor" and "_Color" the colour.
    static bool isMainTextureName(std::string_view name) { return name == "_BaseMap" || name == "_MainTex"; }
    std::string texture(std::string_view name) const;
    void setTexture(std::string_view name, std::string texture);
    bool hasFloat(std::string_view name) const;
    float getFloat(std::string_view name, float fallback = 0) const;
    void setFloat(std::string_view name, float value);

    bool sameLook(const Material& o) const;

    static void reflect(TypeBuilder<Material>& t);
};

}  // namespace engine
