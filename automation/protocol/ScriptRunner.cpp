/*
 * Turns a stream of text into commands and their results into lines of JSON. run reads lines under
 * a length cap and hands each to runLine, which splits it into words, passes them to the replay
 * recorder, dispatches them through the standard command table and prints the outcome. The flag
 * allOk_ ties the parts together: print clears it on a failure, finished reads it in strict mode,
 * and run turns it into the exit code.
 */
#include "automation/protocol/ScriptRunner.h"

#include <istream>
#include <ostream>

#include "automation/protocol/CommandTable.h"
#include "automation/protocol/ScriptLine.h"
#include "automation/replay/ReplayCommands.h"

namespace automation {

namespace {

// `words` must not be empty, because front() is read at once; runLine returns early for a line
// without words.
CommandResult dispatch(ScriptContext& context, const std::vector<std::string>& words) {
    const CommandSpec* spec = CommandTable::standard().find(words.front());
    if (!spec) return CommandResult::failure("unknown command '" + words.front() + "'");
    Args args(words.begin() + 1, words.end());
    const int n = static_cast<int>(args.size());
    // The bounds count the words after the command name, so a handler can index up to its declared
    // minimum unchecked: drag declares 5 and reads a[4].
    if (n < spec->minArgs || n > spec->maxArgs)
        return CommandResult::failure("expected " + spec->usage + ", got " + std::to_string(n) + " argument" +
                                      (n == 1 ? "" : "s"));
    try {
        return spec->run(context, args);
    } catch (const std::exception& e) {
        // An exception derived from std::exception becomes an ordinary failed result, so a script
        // that is not strict goes on with its next line.
        return CommandResult::failure(std::string("failed: ") + e.what());
    }
}

// The command's name on a line whose quoting is broken.
std::string firstWord(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return {};
    // A quote ends the name too: `type"abc` gives `type`, and a line that starts with a quote
    // gives an empty name.
    const std::size_t end = text.find_first_of(" \t\"", start);
    return std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
}

// Reads one line of at most `limit` characters; false at the end of the input. A longer line
// leaves `tooLong` set and the rest of it unread.
bool readLine(std::istream& in, std::string& text, std::size_t limit, bool& tooLong) {
    text.clear();
    tooLong = false;
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        if (c == '\n') return true;
        // The length is tested before appending, so a line of exactly `limit` characters still
        // passes if the newline comes next; one more character sets `tooLong`.
        if (text.size() == limit) {
            tooLong = true;
            return true;
        }
        text += static_cast<char>(c);
    }
    // A last line without a newline still counts, while a newline at the very end of the script
    // adds no empty line after it.
    return !text.empty();
}

}  // namespace

ScriptRunner::ScriptRunner(ScriptContext& context, std::ostream& out, ScriptRunOptions options)
    : context_(context), out_(out), options_(options) {}

int ScriptRunner::run(std::istream& script) {
    std::string text;
    bool tooLong = false;
    for (int number = 1; !finished() && readLine(script, text, kMaxLineLength, tooLong); ++number) {
        if (tooLong) {
            // Past this there is no telling where the next command starts: the script stops.
            print(firstWord(std::string_view(text).substr(0, 64)),
                  CommandResult::failure("the line is longer than " + std::to_string(kMaxLineLength) +
                                         " characters"),
                  number);
            break;
        }
        runLine(text, number);
    }
    return allOk_ ? 0 : 1;
}

bool ScriptRunner::runLine(std::string_view text, int number) {
    ScriptLine line = splitScriptLine(text, number);
    if (!line.error.empty()) {
        print(firstWord(text), CommandResult::failure(line.error), number);
        return false;
    }
    if (line.words.empty()) return true;
    // Recording comes before dispatch, so unknown and failing commands reach the recorder as well.
    recordForReplay(context_, line.words);
    CommandResult r = dispatch(context_, line.words);
    print(line.words.front(), r, number);
    return r.ok;
}

void ScriptRunner::print(const std::string& cmd, const CommandResult& r, int number) {
    OJson line;
    line["cmd"] = cmd;
    line["ok"] = r.ok;
    if (r.ok) {
        line["value"] = r.value;
    } else {
        // Nothing sets this back to true, so a single failure makes run return 1 even when later
        // commands succeed.
        allOk_ = false;
        line["error"] = "line " + std::to_string(number) + ": " + r.error;
    }
    // Bytes that are not valid UTF-8 are replaced instead of making dump throw, and the indent of
    // -1 keeps the object on one line.
    out_ << line.dump(-1, ' ', false, OJson::error_handler_t::replace) << '\n';
    // Flushing here lets a program reading the output see this result before the next command
    // runs.
    out_.flush();
}

}  // namespace automation
