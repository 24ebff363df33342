#pragma once

namespace engine {

// Registers every engine component and asset type (idempotent).
void registerEngineTypes();

}  // namespace engine
