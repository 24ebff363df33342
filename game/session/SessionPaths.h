#pragma once
// Where a session finds its content and keeps its save.
#include <string>
#include <vector>

namespace game {

// The places a shipped content root is looked for, best first:
//   1. $JP_CONTENT_DIR when set (taken as given, so a wrong value fails loudly instead of falling back);
//   2. share/jellypress/content beside an install: <executable's folder>/../share/jellypress/content;
//   3. a "content" folder next to the executable or up to three folders above it: a build tree,
//      whose top folder links the source tree's content/ wherever the build tree is.
// (--content DIR, handled by the caller, comes before all of them.)
std::vector<std::string> contentSearchPlaces();

// The same list for a given executable folder and $JP_CONTENT_DIR value (empty: not set).
std::vector<std::string> contentSearchPlaces(const std::string& exeFolder, const std::string& fromEnv);

// The shipped content root: $JP_CONTENT_DIR when set, else the first place that holds a content
// root (a games/ folder); empty when none does.
std::string shippedContentDir();
std::string firstContentRoot(const std::vector<std::string>& places);

// The error when no content root is found, listing every place looked in.
std::string contentNotFoundMessage();

// A new private folder under the system's temporary directory; empty on failure.
std::string makeTemporaryFolder();

}  // namespace game
