// down, move, up, tap, drag, click, press, type: the finger, through the same input queue the
// app feeds, so the game's own hit testing decides what is touched.
#include <cmath>

#include "automation/protocol/CommandTable.h"
#include "automation/protocol/ScriptArgs.h"
#include "automation/protocol/ScriptContext.h"
#include "automation/protocol/UiActions.h"

namespace automation {

namespace {

// Screen coordinates a script may give: far beyond any screen, yet exact in a float.
constexpr double kMaxPixels = 1e6;

// `p` holds the requested position only when `error` is empty, so callers test `error` first.
struct Point {
    engine::Vec2 p;
    std::string error;
};

// Reads the pair a[at], a[at + 1]; drag uses it at 0 and 2. The caller's declared argument count
// has to cover both. X is parsed first, so if both are bad the message is about X.
Point point(const Args& a, std::size_t at) {
    Point r;
    auto x = argNumber(a[at], "X", r.error);
    if (!x) return r;
    auto y = argNumber(a[at + 1], "Y", r.error);
    if (!y) return r;
    const char* names[] = {"X", "Y"};
    const double values[] = {*x, *y};
    for (std::size_t i = 0; i < 2; ++i)
        if (std::abs(values[i]) > kMaxPixels) {
            // The limits themselves are allowed: 1000000 passes and 1000001 is refused. The
            // message quotes the word as the script wrote it.
            r.error =
                std::string(names[i]) + " must be from -1000000 to 1000000 pixels, got '" + a[at + i] + "'";
            return r;
        }
    r.p = {static_cast<float>(*x), static_cast<float>(*y)};
    return r;
}

// Only queues the press and runs no frame, unlike tap. This lets a script put other commands
// between down, move and up, for example to hold the pointer.
CommandResult down(ScriptContext& c, const Args& a) {
    Point p = point(a, 0);
    if (!p.error.empty()) return CommandResult::failure(p.error);
    c.runtime().input().queuePointerDown(p.p);
    return CommandResult::success();
}

CommandResult move(ScriptContext& c, const Args& a) {
    Point p = point(a, 0);
    if (!p.error.empty()) return CommandResult::failure(p.error);
    c.runtime().input().queuePointerMove(p.p);
    return CommandResult::success();
}

CommandResult up(ScriptContext& c, const Args&) {
    c.runtime().input().queuePointerUp();
    return CommandResult::success();
}

CommandResult tap(ScriptContext& c, const Args& a) {
    Point p = point(a, 0);
    if (!p.error.empty()) return CommandResult::failure(p.error);
    tapAt(c, p.p);
    return CommandResult::success();
}

// Every argument is checked before the pointer goes down, so a bad one cannot leave a press
// without its release.
CommandResult drag(ScriptContext& c, const Args& a) {
    Point from = point(a, 0), to = point(a, 2);
    if (!from.error.empty()) return CommandResult::failure(from.error);
    if (!to.error.empty()) return CommandResult::failure(to.error);
    std::string error;
    auto s = argNumber(a[4], "SECONDS", error);
    if (!s) return CommandResult::failure(error);
    auto frames = c.framesFor(*s, "SECONDS", error);
    if (!frames) return CommandResult::failure(error);
    auto& input = c.runtime().input();
    input.queuePointerDown(from.p);
    c.frame();
    // At least one step is made, so a drag that comes to 0 frames still moves to the end point
    // before the release.
    const int n = std::max(1, *frames);
    for (int i = 1; i <= n && !c.quitRequested(); ++i) {  // a stop request ends the drag early
        // Counting from 1 to n makes the last step land on the end point. With n = 4, a drag from
        // x = 0 to x = 100 moves to 25, 50, 75 and 100; the start was already covered by the
        // press.
        const float t = static_cast<float>(i) / static_cast<float>(n);
        input.queuePointerMove(from.p + (to.p - from.p) * t);
        c.frame();
    }
    // The release is also sent when the loop stopped early, so the pointer does not stay down; it
    // then happens where the last move left it.
    input.queuePointerUp();
    c.frame();
    return CommandResult::success();
}

// Only the object of the resolved target is used. A target that names a component therefore acts
// on the object holding it, and clickButton looks up the Button itself.
CommandResult click(ScriptContext& c, const Args& a) {
    Target t = c.targets().resolve(a[0]);
    if (!t) return CommandResult::failure(t.error);
    std::string error = clickButton(c, *t.object);
    return error.empty() ? CommandResult::success() : CommandResult::failure(error);
}

// Differs from click in what counts as success: the object's PointerDownTrigger has to fire, not a
// Button's onClick.
CommandResult press(ScriptContext& c, const Args& a) {
    Target t = c.targets().resolve(a[0]);
    if (!t) return CommandResult::failure(t.error);
    std::string error = pressTrigger(c, *t.object);
    return error.empty() ? CommandResult::success() : CommandResult::failure(error);
}

// The text is a single argument, so words separated by spaces must be quoted in the script to
// arrive as one.
CommandResult type(ScriptContext& c, const Args& a) {
    Target t = c.targets().resolve(a[0]);
    if (!t) return CommandResult::failure(t.error);
    std::string error = typeInto(c, *t.object, a[1]);
    return error.empty() ? CommandResult::success() : CommandResult::failure(error);
}

}  // namespace

// Each entry's minimum equals its maximum, so dispatch has already fixed the argument count when a
// handler indexes its words.
void addPointerCommands(CommandTable& t) {
    t.add("down", {2, 2, "down X Y", down});
    t.add("move", {2, 2, "move X Y", move});
    t.add("up", {0, 0, "up", up});
    t.add("tap", {2, 2, "tap X Y", tap});
    t.add("drag", {5, 5, "drag X1 Y1 X2 Y2 SECONDS", drag});
    t.add("click", {1, 1, "click TARGET", click});
    t.add("press", {1, 1, "press TARGET", press});
    t.add("type", {2, 2, "type TARGET TEXT", type});
}

}  // namespace automation
