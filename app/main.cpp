// The jellypress executable: plays in a window, or runs headless for scripts, bots and checks.
#include <cstdio>

#include "app/desktop/DesktopApp.h"

int main() { return app::runDesktop({}); }
