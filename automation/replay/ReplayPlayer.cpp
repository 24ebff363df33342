/*
 * Feeds a recording back into a live session, frame by frame. playTo() drives the loop:
 * applyFrameEvents() moves the cursor through the event list, apply() turns an event into queued
 * input or a direct change, and the frame time that results is set before the context runs the
 * frame. The cursor and the frame time live in the player, so a later playTo() with a higher frame
 * goes on where the last one stopped. The events must be sorted by frame. report() needs no player
 * and sums up whatever session it is given.
 */
#include "automation/replay/ReplayPlayer.h"

#include <algorithm>
#include <cmath>

#include "automation/protocol/CommandTable.h"
#include "automation/protocol/ScriptContext.h"
#include "automation/replay/ReplayCommands.h"
#include "engine/presentation/Screen.h"
#include "engine/store/Store.h"
#include "game/session/PauseKey.h"
#include "game/session/ReplayFingerprint.h"

namespace automation {

namespace {

// Queues what makes the input step see the recorded pointer state (the state is all the game reads).
void queuePointerState(engine::Input& in, const game::ReplayEvent& e) {
    const engine::Vec2 p{e.x, e.y};
    const bool down = e.flags & game::ReplayEvent::kDown, up = e.flags & game::ReplayEvent::kUp,
               held = e.flags & game::ReplayEvent::kHeld;
    if (down) in.queuePointerDown(p);
    // Without a press, the move puts the pointer at the recorded place first, so a release queued
    // next happens there.
    if (!down) in.queuePointerMove(p);
    if (up) in.queuePointerUp();
    // All three flags mean the pointer was released and pressed again within one frame. The queue
    // then reads down, up, down, which ends with the pointer held as recorded; down and up without
    // held is a plain tap.
    if (down && up && held) in.queuePointerDown(p);
}

}  // namespace

// The joined words must hold at least a name, as front() is read unchecked. An unknown or throwing
// command is logged and playback goes on; the command's result is dropped.
void runRecordedCommand(ScriptContext& context, const std::string& wordsJoined) {
    const std::vector<std::string> words = game::splitCommandWords(wordsJoined);
    const CommandSpec* spec = CommandTable::standard().find(words.front());
    if (!spec) {
        context.runtime().log().error("replay: unknown command '" + words.front() + "'");
        return;
    }
    // A command that failed when it was recorded fails the same way now; either way it is recorded again.
    recordForReplay(context, words);
    try {
        spec->run(context, Args(words.begin() + 1, words.end()));
    } catch (const std::exception& e) {
        context.runtime().log().error(std::string("replay: ") + words.front() + " failed: " + e.what());
    }
}

// The replay is kept by reference and must outlive the player. Frames before the first Dt event
// run with the recording's starting frame time.
ReplayPlayer::ReplayPlayer(ScriptContext& context, const game::Replay& replay)
    : context_(context), replay_(replay), dt_(replay.start.dt) {}

void ReplayPlayer::apply(const game::ReplayEvent& e) {
    using K = game::ReplayEvent::Kind;
    engine::Runtime& rt = context_.runtime();
    switch (e.kind) {
        case K::Pointer:
            queuePointerState(rt.input(), e);
            break;
        case K::Text:
            rt.input().queueText(e.text);
            break;
        case K::Dt:
            // The new frame time holds for this frame and those after it, until another Dt event.
            dt_ = e.x;
            break;
        case K::Screen:
            if (auto* screen = rt.service<engine::Screen>())
                screen->resize(static_cast<int>(e.x), static_cast<int>(e.y));
            break;
        case K::Pause:
            rt.sendAppPause(e.flags != 0);
            break;
        case K::Key:
            game::pressKey(rt, e.text);
            break;
        case K::Command:
            runRecordedCommand(context_, e.text);
            break;
    }
}

// The cursor stops at the first event of another frame, so frames must be asked for in turn:
// events of a skipped frame would never match again and would hold back those behind them.
float ReplayPlayer::applyFrameEvents(std::int64_t frame) {
    const auto& events = replay_.events;
    while (next_ < events.size() && events[next_].frame == frame) apply(events[next_++]);
    return dt_;
}

std::int64_t ReplayPlayer::playTo(std::int64_t frame) {
    engine::Runtime& rt = context_.runtime();
    // With 300 recorded frames, -1 and 500 both give 300, and 120 gives 120.
    const std::int64_t last = frame < 0 ? replay_.frames : std::min(frame, replay_.frames);
    while (rt.time().frameCount() < last && !context_.quitRequested()) {
        // Events carry the number of the frame they come before, so with the counter at 0 those of
        // frame 1 are applied.
        rt.setFrameDt(applyFrameEvents(rt.time().frameCount() + 1));
        context_.frame();
    }
    // Trailing events are stored one past the last frame. Calling again at the end is harmless,
    // since the cursor has already passed them.
    if (rt.time().frameCount() == replay_.frames && !context_.quitRequested())
        applyFrameEvents(replay_.frames + 1);
    return rt.time().frameCount();
}

OJson ReplayPlayer::report(ScriptContext& context) {
    engine::Runtime& rt = context.runtime();
    OJson r;
    r["frames"] = rt.time().frameCount();
    // Rounded to six decimals, so 12.34567891 is reported as 12.345679.
    r["seconds"] = std::round(rt.time().time() * 1e6) / 1e6;
    r["scene"] = rt.activeScene().name();
    const auto panel = context.panels() ? context.panels()->currentPanelType() : std::nullopt;
    r["panel"] = panel ? OJson(*panel) : OJson(nullptr);
    const auto* store = rt.service<engine::Store>();
    // A session without a store reports an empty hash, so the key is present either way.
    r["storeHash"] = store ? game::storeHash(*store) : "";
    r["posesHash"] = game::posesHash(rt);
    return r;
}

}  // namespace automation
