// store, log, analytics, haptics, sounds: the game's saved data and what it sent out.
#include <cmath>
#include <limits>

#include "automation/protocol/CommandTable.h"
#include "automation/protocol/ScriptArgs.h"
#include "automation/protocol/ScriptContext.h"
#include "engine/audio/AudioSystem.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/HapticDevice.h"
#include "engine/store/Store.h"

namespace automation {

namespace {

// The command table and the last failure in store() both use this text, so help and error cannot
// drift apart.
const char* kStoreUsage =
    "store get int|float|string KEY, store set int|float|string KEY VALUE, store clear or store save";

// A key that is absent gives a success with null, so a script can tell it from a stored 0 or an
// empty string. A type other than "int" or "float" is read as a string, which is why store()
// checks the type word before it calls this.
CommandResult storeGet(engine::Store& s, const std::string& type, const std::string& key) {
    if (type == "int") {
        auto v = s.findInt(key);
        return CommandResult::success(v ? OJson(*v) : OJson(nullptr));
    }
    if (type == "float") {
        auto v = s.findFloat(key);
        return CommandResult::success(v ? floatJson(*v) : OJson(nullptr));
    }
    auto v = s.findString(key);
    return CommandResult::success(v ? OJson(*v) : OJson(nullptr));
}

// A string is stored as it came, while the two number types go through argNumber first, so text
// that does not parse fails before the store is touched.
CommandResult storeSet(engine::Store& s, const std::string& type, const std::string& key,
                       const std::string& text) {
    std::string error;
    if (type == "string") {
        s.setString(key, text);
        return CommandResult::success();
    }
    auto v = argNumber(text, "VALUE", error);
    if (!v) return CommandResult::failure(error);
    if (type == "float") {
        // The test comes before the cast because narrowing a number beyond the float range is
        // undefined: 1e39 is refused here, the largest float being about 3.4e38.
        if (std::abs(*v) > std::numeric_limits<float>::max())
            return CommandResult::failure("VALUE must fit a 32-bit float, got '" + text + "'");
        s.setFloat(key, static_cast<float>(*v));
        return CommandResult::success();
    }
    // The range first: converting a number beyond it to an integer is undefined.
    if (*v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max() ||
        *v != std::trunc(*v))
        return CommandResult::failure("VALUE must be a 32-bit integer, got '" + text + "'");
    // By now the value is whole and in range, so the cast is exact: 3.0 is stored as 3, while 3.5
    // failed the trunc test (3.5 is not 3) and 2147483648 failed the range test.
    s.setInt(key, static_cast<std::int32_t>(*v));
    return CommandResult::success();
}

// Matches the operation together with its exact word count, since the table bounds the count only
// to 1 to 4 for the whole command. `store get int` and `store clear now` both pass that bound,
// match no branch here and end at the usage failure. Reading a[0] unchecked relies on the table's
// minimum of one.
CommandResult store(ScriptContext& c, const Args& a) {
    auto* s = c.runtime().service<engine::Store>();
    if (!s) return CommandResult::failure("the session has no store");
    const std::string& op = a[0];
    const std::size_t n = a.size();
    if (op == "clear" && n == 1) {
        s->deleteAll();
        return CommandResult::success();
    }
    if (op == "save" && n == 1) {
        // A script reads the file right after a save: the command returns once it is on disk.
        s->save();
        // The reply depends on what flush() returns, so a script is not told of success when the
        // file could not be written.
        if (!s->flush()) return CommandResult::failure("the store could not be saved (see log)");
        return CommandResult::success();
    }
    // The count is tested first so that a[1] is not read when the operation stands alone, as in
    // `store get`.
    const bool typed = n >= 2 && (a[1] == "int" || a[1] == "float" || a[1] == "string");
    if (op == "get" && n == 3 && typed) return storeGet(*s, a[1], a[2]);
    if (op == "set" && n == 4 && typed) return storeSet(*s, a[1], a[2], a[3]);
    return CommandResult::failure(std::string("expected ") + kStoreUsage);
}

// The output knows two levels: whatever is not Error is written as "debug". With nothing captured
// the reply is an empty array, not null.
CommandResult log(ScriptContext& c, const Args&) {
    OJson lines = OJson::array();
    for (const engine::LogLine& l : c.session().logCapture().take())
        lines.push_back(
            {{"level", l.level == engine::LogLevel::Error ? "error" : "debug"}, {"text", l.text}});
    return CommandResult::success(lines);
}

// The wall-clock time of each event stays in the event log file, out of the output.
CommandResult analytics(ScriptContext& c, const Args&) {
    // A session without the client fails, while a client with no events gives an empty array, so a
    // script can tell the two apart.
    auto* client = c.runtime().service<engine::AnalyticsClient>();
    if (!client) return CommandResult::failure("the session has no analytics client");
    OJson events = OJson::array();
    for (const engine::AnalyticsEvent& e : client->take())
        events.push_back({{"event", e.event}, {"level", e.level}});
    return CommandResult::success(events);
}

// The session hands out a recording device or null, and null becomes a failure rather than an
// empty list, which would read as "no pulse was sent".
CommandResult haptics(ScriptContext& c, const Args&) {
    engine::RecordingHapticDevice* device = c.session().recordedHaptics();
    if (!device) return CommandResult::failure("haptic pulses are recorded in headless runs only");
    OJson pulses = OJson::array();
    for (const engine::HapticPulse& p : device->take())
        pulses.push_back({{"kind", std::string(engine::hapticKindName(p.kind))}, {"ms", p.ms}});
    return CommandResult::success(pulses);
}

// Entries keep the order in which takePlays() yields them, so a script can check the sequence of
// sounds as well as their clip, volume and pitch.
CommandResult sounds(ScriptContext& c, const Args&) {
    auto* audio = c.runtime().service<engine::AudioSystem>();
    if (!audio) return CommandResult::failure("the session has no audio system");
    OJson plays = OJson::array();
    for (const engine::AudioPlay& p : audio->takePlays())
        plays.push_back({{"clip", p.clip}, {"volume", floatJson(p.volume)}, {"pitch", floatJson(p.pitch)}});
    return CommandResult::success(plays);
}

}  // namespace

// The two numbers are the fewest and the most arguments after the command's name. `store set int
// KEY VALUE` is the longest form and sets the 4; a longer form of store needs that number raised
// too.
void addRecordCommands(CommandTable& t) {
    t.add("store", {1, 4, kStoreUsage, store});
    t.add("log", {0, 0, "log", log});
    t.add("analytics", {0, 0, "analytics", analytics});
    t.add("haptics", {0, 0, "haptics", haptics});
    t.add("sounds", {0, 0, "sounds", sounds});
}

}  // namespace automation
