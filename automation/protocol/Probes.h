#pragma once
// Small seams the game and the desktop app plug into the automation protocol.
#include <optional>
#include <string>
#include <string_view>

namespace automation {

// The game's current panel, for `panel` and `until PANEL`.
class PanelProbe {
  public:
    virtual ~PanelProbe() = default;
    // The registered type name of the panel shown now, or nullopt when none is.
    virtual std::optional<std::string> currentPanelType() const = 0;
    // True when the current panel is a `typeName` (derived types match).
    virtual bool isA(std::string_view typeName) const = 0;
};

// Writes the current frame as a PNG (builds with rendering only).
class ScreenshotProvider {
  public:
    virtual ~ScreenshotProvider() = default;
    // Returns an empty string on success, else what went wrong.
    virtual std::string writePng(const std::string& path) = 0;
};

}  // namespace automation
