#include "app/desktop/DesktopApp.h"

#include <cstdio>

namespace app {

int runDesktop(const DesktopOptions&) {
    std::fprintf(stderr, "jellypress: the desktop window is not built yet; use --headless\n");
    return 1;
}

}  // namespace app
