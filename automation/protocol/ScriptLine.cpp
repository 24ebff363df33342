/*
 * Splits a script line in one pass from left to right, collecting bare and quoted words. A quoting
 * fault drops the words gathered so far, so a broken line can't run in part.
 */
#include "automation/protocol/ScriptLine.h"

namespace automation {

namespace {

// Counting '\r' as blank keeps it off the last word of a line that ends in "\r\n".
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

ScriptLine splitScriptLine(std::string_view text, int number) {
    ScriptLine line;
    line.number = number;
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    // '#' opens a comment only as the first character that isn't blank; later it belongs to a
    // word, as in @Type#1.
    if (i == text.size() || text[i] == '#') return line;

    while (i < text.size()) {
        if (isBlank(text[i])) {
            ++i;
            continue;
        }
        std::string word;
        // A quote counts only at the start of a word, so a"b is a bare word, and "" gives an empty
        // argument.
        if (text[i] != '"') {
            while (i < text.size() && !isBlank(text[i])) word += text[i++];
            line.words.push_back(std::move(word));
            continue;
        }
        const std::size_t open = i++;
        bool closed = false;
        while (i < text.size()) {
            char c = text[i++];
            if (c == '"') {
                closed = true;
                break;
            }
            // Other backslashes stay as written: \n in quotes remains two characters.
            if (c == '\\' && i < text.size() && (text[i] == '"' || text[i] == '\\')) c = text[i++];
            word += c;
        }
        if (!closed) {
            line.words.clear();
            line.error = "unterminated quote at column " + std::to_string(open + 1);
            return line;
        }
        // For "a"b this reports column 4, where the b stands.
        if (i < text.size() && !isBlank(text[i])) {
            line.words.clear();
            line.error = "a closing quote must end its argument (column " + std::to_string(i + 1) + ")";
            return line;
        }
        line.words.push_back(std::move(word));
    }
    return line;
}

}  // namespace automation
