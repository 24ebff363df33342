/*
 * Helpers for wording field errors and for checking ids that become file names.
 */
#include "engine/content/FieldText.h"

namespace engine {

std::string fieldNames(const TypeInfo& type) {
    std::string out;
    type.forEachField([&](const FieldInfo& f) { out += (out.empty() ? "" : ", ") + f.name; });
    return out.empty() ? "(none)" : out;
}

// Where "/size" and message "[2]: expected a number" become "/size/2" and "expected a number"; a
// message without such a prefix changes nothing.
void moveIndexToPath(std::string& where, std::string& message) {
    if (message.empty() || message[0] != '[') return;
    auto close = message.find("]: ");
    if (close == std::string::npos) return;
    // Appended in two steps: "/" + substr(...) trips a false -Wrestrict in g++ 12 at -O3.
    where += '/';
    where.append(message, 1, close - 1);
    message = message.substr(close + 3);
}

bool isSafeFileId(const std::string& id) {
    if (id.empty() || id.size() > 200 || id[0] == '.') return false;
    // Unsigned, so bytes of UTF-8 letters are not taken for control characters.
    for (unsigned char c : id)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

}  // namespace engine
