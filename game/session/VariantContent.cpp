/*
 * Loads one content folder and hands it out as a build list, a scene source and an asset lookup.
 * On failure only the error text is written.
 */
#include "game/session/VariantContent.h"

#include "engine/content/ContentLibrary.h"
#include "engine/content/Template.h"

namespace game {

bool loadVariantContent(const std::string& variantDir, SessionContent& out, std::string& error) {
    auto library = std::make_shared<engine::ContentLibrary>(variantDir);
    if (!library->load()) {
        error =
            "the content in '" + variantDir + "' does not load:\n" + engine::joinErrors(library->errors());
        return false;
    }
    out.buildList = library->buildList();
    out.scenes = library;
    // The lambda's own share of the library keeps it alive for later lookups. Templates go through
    // their own finder.
    out.assets = [library](const std::string& id, std::type_index type,
                           std::string& error) -> std::shared_ptr<engine::Asset> {
        if (type == std::type_index(typeid(engine::Template))) return library->findTemplate(id, error);
        return library->findAsset(id, type, error);
    };
    return true;
}

}  // namespace game
