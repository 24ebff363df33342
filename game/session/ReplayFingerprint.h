#pragma once
// Short hashes that tell whether two runs are the same: of the content a session plays, of the
// store's values and of where every object of the scenes stands (64-bit FNV-1a, as 16 hex digits).
#include <string>

namespace engine {
class Runtime;
class Store;
}  // namespace engine

namespace game {

// Every file under the folder, by relative path and bytes, in path order ("" when it is missing).
std::string contentHash(const std::string& folder);
// Every key with its type and value, in key order (unsaved writes included).
std::string storeHash(const engine::Store& store);
// Every object of the active and the surviving scene in tree order: name, active flag, world
// position, rotation and scale, bit for bit.
std::string posesHash(engine::Runtime& runtime);

}  // namespace game
