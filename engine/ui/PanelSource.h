#pragma once
// A component that shows one panel at a time says here which one is showing, so that whatever
// watches a running game (scripts, bots) finds the current panel without knowing the game's
// classes or their fields.
namespace engine {

class Component;

class PanelSource {
  public:
    virtual ~PanelSource() = default;
    // The panel showing now, or null when none is. Polled every frame: it must be cheap and never
    // log.
    virtual const Component* shownPanel() const = 0;
};

}  // namespace engine
