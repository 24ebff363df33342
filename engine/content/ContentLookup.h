#pragma once
// Where an object builder finds the assets and templates that content names by id.
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/Asset.h"

namespace engine {

class Template;

class ContentLookup {
public:
    virtual ~ContentLookup() = default;
    // The shared asset with that id, of `type` or a type derived from it; null with `error` otherwise.
    virtual std::shared_ptr<Asset> findAsset(const std::string& id, std::type_index type, std::string& error) = 0;
    // The template with that id, built on first use; null with `error` when it is missing or broken.
    virtual std::shared_ptr<Template> findTemplate(const std::string& id, std::string& error) = 0;
};

}  // namespace engine
