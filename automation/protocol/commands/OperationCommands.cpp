// call TARGET OPERATION [ARGS...]: runs an operation of a component by name. Operations come from
// the type registry (typed arguments, a result) and, for the parameterless ones content binds to
// buttons, from the UI actions. A call that throws is reported and the run goes on.
#include <algorithm>
#include <set>

#include "automation/protocol/CommandTable.h"
#include "automation/protocol/ScriptArgs.h"
#include "automation/protocol/ScriptContext.h"
#include "engine/ui/UiActions.h"

namespace automation {

namespace {

// "CanMerge(), CreateBall(ballLevel: BallLevels, ...)", or "none".
std::string operationsOf(const engine::Component& c) {
    // The set sorts the entries and drops duplicates, so the text does not depend on registration
    // order.
    std::set<std::string> all;
    if (const engine::TypeInfo* t = c.type())
        t->forEachOperation([&](const engine::OperationInfo& op) { all.insert(op.signature()); });
    // A UI action that shares its name with a typed operation is skipped, because call would run
    // the typed one.
    for (auto& name : engine::UiActions::instance().names(c))
        if (!c.type() || !c.type()->operation(name)) all.insert(name + "()");
    std::string out;
    for (auto& s : all) out += (out.empty() ? "" : ", ") + s;
    return out.empty() ? "none" : out;
}

engine::Component* componentFor(const Target& t, const std::string& operation) {
    // A component named by the script is returned even if it lacks the operation; call then
    // reports what that component does offer.
    if (t.component) return t.component;
    // An object target: its first component that has the operation.
    for (auto& c : t.object->components()) {
        // Destroyed components can still be in the list, and the operation must not run on one of
        // them.
        if (c->destroyed()) continue;
        if ((c->type() && c->type()->operation(operation)) ||
            engine::UiActions::instance().find(*c, operation))
            return c.get();
    }
    return nullptr;
}

// Runs the callable and turns whatever it throws into a failed result that names the operation.
// The catch-all matters because dispatch catches just std::exception, so any other type would
// otherwise leave the script runner.
template <class F>
CommandResult guarded(const std::string& what, F&& run) {
    try {
        return run();
    } catch (const std::exception& e) {
        return CommandResult::failure(what + " threw: " + e.what());
    } catch (...) {
        return CommandResult::failure(what + " threw a non-standard exception");
    }
}

CommandResult callTyped(ScriptContext& c, engine::Component& target, const engine::OperationInfo& op,
                        const Args& a) {
    const std::string what = op.name + " of " + target.describe();
    // The first two words are the target and the operation. The table's minimum of 2 keeps this
    // subtraction from wrapping around: `call @Type Op 5 6` has 4 words and gives 2.
    const std::size_t given = a.size() - 2;
    if (given != op.params.size())
        return CommandResult::failure(what + " takes " + std::to_string(op.params.size()) + " argument" +
                                      (op.params.size() == 1 ? "" : "s") + " as " + op.signature() +
                                      ", got " + std::to_string(given));
    std::vector<engine::Json> args;
    // All arguments are converted before the operation is invoked, so a bad one fails the command
    // without the component being touched. Argument i sits at a[i + 2] and is reported as number i
    // + 1.
    for (std::size_t i = 0; i < given; ++i) {
        std::string error;
        auto v = argValue(a[i + 2], op.params[i].kind, error);
        if (!v)
            return CommandResult::failure(what + ", argument " + std::to_string(i + 1) + " (" +
                                          op.params[i].name + "): " + error);
        args.push_back(std::move(*v));
    }
    return guarded(what, [&] {
        std::string error;
        // invoke can also refuse without throwing, by filling `error`; its result is used only
        // when that stays empty.
        engine::Json result = op.invoke(target.type()->instance(target), args, c.refs(), error);
        if (!error.empty()) return CommandResult::failure(what + " as " + op.signature() + ", " + error);
        return CommandResult::success(tidyFloats(OJson(result)));
    });
}

CommandResult call(ScriptContext& c, const Args& a) {
    Target t = c.targets().resolve(a[0]);
    if (!t) return CommandResult::failure(t.error);
    const std::string& name = a[1];
    engine::Component* target = componentFor(t, name);
    // Null comes back only for an object target on which no live component has the operation, so
    // the message lists the operations of each live component.
    if (!target) {
        std::string have;
        for (auto& comp : t.object->components())
            if (!comp->destroyed())
                have += (have.empty() ? "" : "; ") + comp->typeName() + ": " + operationsOf(*comp);
        return CommandResult::failure("no component on '" + t.object->path() + "' has an operation '" + name +
                                      "' (" + (have.empty() ? "it has no components" : have) + ")");
    }
    // The typed operation is preferred. Once it is found, a wrong argument count is an error, with
    // no fallback to a UI action of the same name.
    if (const engine::OperationInfo* op = target->type() ? target->type()->operation(name) : nullptr)
        return callTyped(c, *target, *op, a);
    if (const auto* action = engine::UiActions::instance().find(*target, name)) {
        const std::string what = name + " of " + target->describe();
        // UI actions receive nothing but the component, so extra words are refused instead of
        // being silently dropped.
        if (a.size() > 2)
            return CommandResult::failure(what + " takes no arguments, got " + std::to_string(a.size() - 2));
        return guarded(what, [&] {
            (*action)(*target);
            return CommandResult::success();
        });
    }
    // Reached when the script named a component that has neither a typed operation nor a UI action
    // of this name.
    return CommandResult::failure(target->describe() + " has no operation '" + name +
                                  "' (its operations: " + operationsOf(*target) + ")");
}

}  // namespace

void addOperationCommands(CommandTable& t) {
    // The upper bound of 64 includes the target and the operation name, which leaves room for 62
    // operation arguments.
    t.add("call", {2, 64, "call TARGET OPERATION [ARGS...]", call});
}

}  // namespace automation
