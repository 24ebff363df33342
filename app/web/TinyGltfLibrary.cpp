// The browser build compiles tinygltf's implementation itself (the desktop links the system's
// library). Its stb functions come from StbLibrary.c; the model reader installs its own picture
// loader, which keeps pictures encoded.
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
