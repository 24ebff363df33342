#pragma once
// Runs an automation script: one command per line, one JSON line per command on the output,
// {"cmd":…,"ok":true,"value":…} or {"cmd":…,"ok":false,"error":"line N: …"}.
#include <cstddef>
#include <iosfwd>
#include <string_view>

#include "automation/protocol/CommandResult.h"
#include "automation/protocol/ScriptContext.h"

namespace automation {

struct ScriptRunOptions {
    bool strict = false;  // stop at the first failed command
};

class ScriptRunner {
  public:
    ScriptRunner(ScriptContext& context, std::ostream& out, ScriptRunOptions options = {});

    // Runs every line until the end, `quit`, or (strict) the first failure. Returns the exit
    // code: 0 when every command was ok, else 1.
    int run(std::istream& script);
    // Runs one line (blank and comment lines print nothing). False when the command failed.
    bool runLine(std::string_view text, int number);
    bool allOk() const { return allOk_; }
    bool finished() const { return context_.quitRequested() || (options_.strict && !allOk_); }
    // A longer line ends the script with an error: no command needs it, and a device or a
    // runaway generator given as the script would otherwise be read into memory whole.
    static constexpr std::size_t kMaxLineLength = 1 << 20;

  private:
    void print(const std::string& cmd, const CommandResult& r, int number);

    ScriptContext& context_;
    std::ostream& out_;
    ScriptRunOptions options_;
    bool allOk_ = true;
};

}  // namespace automation
