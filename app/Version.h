#pragma once
// What `jellypress --version` prints: the release number (set once, in CMake's project()) and the
// source revision the binary was built from ("unknown" outside a git checkout).

namespace app {

const char* version();
const char* sourceRevision();

}  // namespace app
