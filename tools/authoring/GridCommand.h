#pragma once
// `grid`: writes N instances of a template in centred rows under an object of a scene, named
// "<prefix> 1" ... "<prefix> N". Running it again replaces the instances it wrote before, so a
// level designer can re-run it with other numbers.
#include <array>
#include <string>

#include "authoring/AuthoringCommand.h"

namespace tools {

struct GridOptions {
    std::string templateId;
    std::string parent;  // an object path in the scene file ("" for the scene's roots)
    std::string prefix;  // defaults to the template id
    int count = 1;
    int columns = 1;
    std::array<float, 2> spacing{1, 1};  // x between columns, z between rows
    std::array<float, 3> origin{0, 0, 0};
};

class GridCommand : public AuthoringCommand {
public:
    GridOptions options;

    std::string name() const override { return "grid"; }
    std::string description() const override { return "write N copies of a template in rows into a scene"; }
    void addOptions(CLI::App& app) override;
    std::string apply(AuthoringContext& context) override;
};

}  // namespace tools
