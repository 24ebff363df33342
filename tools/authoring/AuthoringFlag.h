#pragma once
// True while authoring tools run, so game code can tell it is inside a content tool rather than the
// game. Stands in for the services' authoring flag until that is available to the tools.
namespace tools {

inline bool& authoringFlag() {
    static bool on = false;
    return on;
}

}  // namespace tools
