#pragma once
// A single-line text input. A pointer-down on it focuses it; text typed while it is focused
// (Input::typedText) is added at the end, '\b' erases the last character, '\n' or '\r' ends the
// edit, as does focusing anything else. Integer and decimal fields admit only what can begin a
// number of that kind: digits, a leading minus sign and (decimal) one decimal point, so a lone
// "-" or "." can still be typed on the way to a number.
// The shown text goes to textComponent; placeholder is shown while the text is empty.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/TextLabel.h"

namespace engine {

enum class ContentType { Standard, IntegerNumber, DecimalNumber };

class InputField : public PointerHandler {
  public:
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: no limit
    bool interactable = true;
    Handle<TextLabel> textComponent;
    Handle<TextLabel> placeholder;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    InputField() = default;
    // A copy (template instance) starts without the original's subscribers and unfocused.
    InputField(const InputField& o);

    const std::string& text() const { return text_; }
    // Replaces the text with what the content type admits of it; raises onValueChanged on a change.
    void setText(std::string t);
    void setTextWithoutNotify(std::string t);
    // Types text at the end as a player would (with '\b' and the line ends handled).
    void typeText(std::string_view typed);
    // Sets the text and ends the edit, as typing it and confirming would.
    void submit(std::string t);

    bool focused() const { return focused_; }
    void focus();
    // Ends the edit: unfocuses and raises onEndEdit with the text. Nothing when not focused.
    void endEdit();

    // Whether c may follow `current` in a field of the given content type.
    static bool admits(ContentType type, std::string_view current, char c);
    // `text` with every character the content type does not admit at its place dropped.
    static std::string filter(ContentType type, std::string_view text, int characterLimit = 0);

    bool takesPress() const override { return true; }
    void pointerDown(const PointerEvent&) override;
    void onEnable() override { refreshLabels(); }
    void onDisable() override;

    static void reflect(TypeBuilder<InputField>& t);

  private:
    std::string textCopy() const { return text_; }
    void refreshLabels();
    void changed(const std::string& before);

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
