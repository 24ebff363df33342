// Feeds arbitrary bytes to the replay reader: a file cut, edited or made up must be refused with a
// reason or read whole, never crash, leak or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/session/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto replay = game::decodeReplay(std::string(reinterpret_cast<const char*>(data), size), error);
    // What was read is written again: the writer must take whatever the reader let through.
    if (replay) game::decodeReplay(game::encodeReplay(*replay), error);
    return 0;
}
