/*
 * Checks text entry: which characters a field admits, when it has focus, and which events it
 * raises. Queued text is handed out when a frame runs and reaches only the focused field, where it
 * is filtered, stored, copied to the label and announced. Focus comes from a tap on the field and
 * ends with a tap elsewhere or a newline.
 */
#include "UiFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"

using namespace engine;

namespace {

struct FilterCase {
    ContentType type;
    const char* typed;
    const char* kept;
};

TEST(InputFieldFilter, ContentTypesAdmitOnlyTheirCharacters) {
    // Filtering drops single characters and keeps the rest: a minus survives only in front, and a
    // decimal keeps just its first point. The result need not be a finished number, since a lone
    // "-" passes so that typing can go on.
    const FilterCase cases[] = {
        {ContentType::Standard, "Hello, 12 -3.5!", "Hello, 12 -3.5!"},
        {ContentType::Standard, "a\tb\x01", "ab"},
        {ContentType::IntegerNumber, "-42", "-42"},
        {ContentType::IntegerNumber, "4-2", "42"},
        {ContentType::IntegerNumber, "--7", "-7"},
        {ContentType::IntegerNumber, "3.5e2", "352"},
        {ContentType::IntegerNumber, "-", "-"},
        {ContentType::DecimalNumber, "-0.25", "-0.25"},
        {ContentType::DecimalNumber, "1.2.3", "1.23"},
        {ContentType::DecimalNumber, "1,5", "15"},
        {ContentType::DecimalNumber, ".5", ".5"},
        {ContentType::DecimalNumber, "abc", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InputField::filter(c.type, c.typed), c.kept) << "typed '" << c.typed << "'";
    // The third argument caps the length of the kept text.
    EXPECT_EQ(InputField::filter(ContentType::Standard, "abcdef", 3), "abc");
}

struct InputFieldTest : uitest::UiFixture {
    InputField* field = nullptr;
    TextLabel* shown = nullptr;
    SceneObject* placeholderObject = nullptr;
    std::vector<std::string> changes, ends;

    InputFieldTest() {
        SceneObject* o = box(canvas, "Field", {0, 0}, {400, 100});
        SceneObject* textObject = rect(o, "Text", {0, 0}, {400, 100});
        placeholderObject = rect(o, "Placeholder", {0, 0}, {400, 100});
        shown = textObject->addComponent<TextLabel>();
        placeholderObject->addComponent<TextLabel>()->text = "0 or 1";
        field = o->addComponent<InputField>();
        field->textComponent = shown;
        field->placeholder = placeholderObject->getComponent<TextLabel>();
        field->contentType = ContentType::IntegerNumber;
        // Both events are recorded in order, so the tests can check how often they fire as well as
        // what they carry.
        field->onValueChanged.subscribe([this](std::string t) { changes.push_back(t); });
        field->onEndEdit.subscribe([this](std::string t) { ends.push_back(t); });
        box(canvas, "Elsewhere", {0, 500}, {100, 100});
    }
    void type(std::string text) {
        rt.input().queueText(std::move(text));
        rt.frame();
    }
};

TEST_F(InputFieldTest, TypedTextGoesToTheFocusedFieldOnly) {
    type("12");
    EXPECT_EQ(field->text(), "");  // not focused yet

    tap({500, 1000});
    EXPECT_TRUE(field->focused());
    EXPECT_EQ(ui().focusedField(), field);
    // The whole chunk is filtered first and raises one change event, not one for each character.
    type("-1x2");
    EXPECT_EQ(field->text(), "-12");
    EXPECT_EQ(shown->text, "-12");
    EXPECT_FALSE(placeholderObject->activeSelf());
    type("\b");
    EXPECT_EQ(field->text(), "-1");
    EXPECT_EQ(changes, (std::vector<std::string>{"-12", "-1"}));
    EXPECT_TRUE(ends.empty());

    tap({500, 1500});  // touching anything else ends the edit
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(ends, (std::vector<std::string>{"-1"}));
    type("9");
    EXPECT_EQ(field->text(), "-1");
}

TEST_F(InputFieldTest, EnterEndsTheEditAndSetTextIsValidated) {
    tap({500, 1000});
    // The newline ends the edit in the middle of the chunk, so the 8 behind it is dropped.
    type("7\n8");
    EXPECT_EQ(field->text(), "7");
    EXPECT_EQ(ends, (std::vector<std::string>{"7"}));
    EXPECT_FALSE(field->focused());

    field->setText("4.5");
    EXPECT_EQ(field->text(), "45");
    field->setText("45");  // unchanged: no event
    // The two changes are "7" and "45".
    EXPECT_EQ(changes.size(), 2u);
    // Submitting raises the end event even though the field has no focus, and the empty text
    // brings the placeholder back.
    field->submit("");
    EXPECT_TRUE(placeholderObject->activeSelf());
    EXPECT_EQ(ends.back(), "");
}

}  // namespace
