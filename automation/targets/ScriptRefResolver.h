#pragma once
// Resolves the reference texts a script writes into `set` values: object paths, "path" or
// "path:Type" for components, and asset ids through the session's content.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "automation/targets/TargetResolver.h"
#include "engine/core/TypeRegistry.h"

namespace automation {

class ScriptRefResolver : public engine::RefResolver {
  public:
    using AssetLookup = std::function<std::shared_ptr<engine::Asset>(
        const std::string& id, std::type_index type, std::string& error)>;

    ScriptRefResolver(const TargetResolver& targets, AssetLookup assets)
        : targets_(targets), assets_(std::move(assets)) {}

    engine::SceneObject* object(const std::string& path, std::string& error) override;
    engine::Component* component(const std::string& path, std::type_index type, std::string& error) override;
    std::shared_ptr<engine::Asset> asset(const std::string& id, std::type_index type,
                                         std::string& error) override;

  private:
    const TargetResolver& targets_;
    AssetLookup assets_;
};

}  // namespace automation
