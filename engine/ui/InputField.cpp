/*
 * Edits a line of text and tells its labels and subscribers about it. Whole replacements go
 * through filter() and typed characters through the same admits() rule, so both paths hold text to
 * the same content type and limit. In either path the labels are refreshed before onValueChanged
 * is raised, so handlers find them up to date. Focus brackets an edit: onEndEdit is raised only
 * from a focused field on a live object.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiSystem.h"

namespace engine {

InputField::InputField(const InputField& o)
    : PointerHandler(o),
      contentType(o.contentType),
      characterLimit(o.characterLimit),
      interactable(o.interactable),
      textComponent(o.textComponent),
      placeholder(o.placeholder),
      text_(o.text_) {}

void InputField::reflect(TypeBuilder<InputField>& t) {
    t.field("contentType", &InputField::contentType)
        .field("characterLimit", &InputField::characterLimit)
        .field("interactable", &InputField::interactable)
        .field("textComponent", &InputField::textComponent)
        .field("placeholder", &InputField::placeholder)
        .property("text", &InputField::textCopy, &InputField::setText)
        .field("focused", &InputField::focused_);
}

bool InputField::admits(ContentType type, std::string_view current, char c) {
    // The cctype functions need a value in unsigned char's range; a plain char may be negative.
    auto uc = static_cast<unsigned char>(c);
    if (std::iscntrl(uc)) return false;
    if (type == ContentType::Standard) return true;
    if (std::isdigit(uc)) return true;
    if (c == '-') return current.empty();
    if (c == '.' && type == ContentType::DecimalNumber) return current.find('.') == std::string_view::npos;
    return false;
}

std::string InputField::filter(ContentType type, std::string_view text, int characterLimit) {
    std::string out;
    for (char c : text) {
        if (characterLimit > 0 && static_cast<int>(out.size()) >= characterLimit) break;
        // Each character is judged against what has been kept so far, not against the source: for
        // an integer "a-5" gives "-5", as the dropped letter leaves the minus first, while "1-5"
        // gives "15".
        if (admits(type, out, c)) out += c;
    }
    return out;
}

void InputField::setTextWithoutNotify(std::string t) {
    text_ = filter(contentType, t, characterLimit);
    refreshLabels();
}

void InputField::setText(std::string t) {
    std::string before = text_;
    setTextWithoutNotify(std::move(t));
    changed(before);
}

void InputField::changed(const std::string& before) {
    // Compares the net result, so typing "x\b" into a field raises nothing.
    if (text_ == before) return;
    if (hasObject() && object().live())
        runtime().guarded(*this, "onValueChanged", [this] { onValueChanged.raise(text_); });
    else
        onValueChanged.raise(text_);
}

void InputField::typeText(std::string_view typed) {
    std::string before = text_;
    bool ended = false;
    for (char c : typed) {
        if (c == '\n' || c == '\r') {
            ended = true;
            // Whatever follows the line end in the same batch is dropped.
            break;
        }
        if (c == '\b') {
            if (!text_.empty()) text_.pop_back();
        } else if ((characterLimit <= 0 || static_cast<int>(text_.size()) < characterLimit) &&
                   admits(contentType, text_, c)) {
            text_ += c;
        }
    }
    refreshLabels();
    changed(before);
    // Comes last, so subscribers hear of the new value before the end of the edit.
    if (ended) endEdit();
}

void InputField::submit(std::string t) {
    // endEdit() does nothing on an unfocused field, so without this onEndEdit would not be raised.
    focus();
    setText(std::move(t));
    endEdit();
}

void InputField::focus() {
    if (focused_ || !hasObject()) return;
    if (object().live()) UiSystem::of(runtime()).setFocus(this);
    focused_ = true;
}

void InputField::endEdit() {
    if (!focused_) return;
    // Cleared before the calls below, so an endEdit() made from within them returns at once and
    // the edit ends a single time.
    focused_ = false;
    if (hasObject() && object().live()) {
        UiSystem::of(runtime()).clearFocus(this);
        runtime().guarded(*this, "onEndEdit", [this] { onEndEdit.raise(text_); });
    }
}

void InputField::pointerDown(const PointerEvent&) {
    if (interactable) focus();
}

void InputField::onDisable() {
    endEdit();
}

void InputField::refreshLabels() {
    if (textComponent) textComponent->text = text_;
    if (placeholder && placeholder->hasObject()) placeholder->object().setActive(text_.empty());
}

}  // namespace engine
