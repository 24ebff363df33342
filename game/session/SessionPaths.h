#pragma once
// Where a session finds its content and keeps its save.
#include <string>

namespace game {

// The shipped content root: $JP_CONTENT_DIR, else a "content" folder next to the executable or
// up to three folders above it (a build tree), else share/jellypress/content beside an install.
// Empty when none is found.
std::string shippedContentDir();

// A new private folder under the system's temporary directory; empty on failure.
std::string makeTemporaryFolder();

}  // namespace game
