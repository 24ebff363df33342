// Registers this module's component and asset types with the type registry.
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ClickBinding.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerDownTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/TextLabel.h"

namespace engine {

// Within the calls below, each base type is added before the types that derive from it: Graphic
// before Image and TextLabel, PointerHandler before Button and the other handlers. Keep that order
// when adding a type.
void registerUiTypes(TypeRegistry& r) {
    // Enums first: fields look their names up when they are registered.
    r.addEnum<FillMethod>("FillMethod", {{"none", static_cast<int>(FillMethod::None)},
                                         {"horizontal", static_cast<int>(FillMethod::Horizontal)},
                                         {"vertical", static_cast<int>(FillMethod::Vertical)},
                                         {"radial360", static_cast<int>(FillMethod::Radial360)}});
    // The numbers are written out here, unlike the FillMethod casts above, so a change to the
    // enumerators' values has to be repeated by hand. They run row by row, three to a row:
    // "bottom" is 7, so row 7 / 3 = 2 and column 7 % 3 = 1.
    r.addEnum<TextAlignment>("TextAlignment", {{"topLeft", 0},
                                               {"top", 1},
                                               {"topRight", 2},
                                               {"left", 3},
                                               {"center", 4},
                                               {"right", 5},
                                               {"bottomLeft", 6},
                                               {"bottom", 7},
                                               {"bottomRight", 8}});
    // Also literal values that must stay in step with ContentType.
    r.addEnum<ContentType>("ContentType", {{"standard", 0}, {"integerNumber", 1}, {"decimalNumber", 2}});

    r.add<Canvas, Component>("Canvas");
    r.add<RectTransform, Component>("RectTransform");
    r.add<Graphic, Component>("Graphic");
    r.add<Image, Graphic>("Image");
    r.add<TextLabel, Graphic>("TextLabel");
    r.add<PointerHandler, Component>("PointerHandler");
    r.add<Button, PointerHandler>("Button");
    r.add<ClickBinding, Component>("ClickBinding");
    r.add<PointerDownTrigger, PointerHandler>("PointerDownTrigger");
    r.add<InputField, PointerHandler>("InputField");
    r.add<Joystick, PointerHandler>("Joystick");
    r.add<ScrollList, PointerHandler>("ScrollList");
}

// Names just the fields TextLabel adds, as its base Graphic has an entry of its own. The alignment
// field is why TextAlignment must be known before TextLabel is added.
void TextLabel::reflect(TypeBuilder<TextLabel>& t) {
    t.field("text", &TextLabel::text)
        .field("fontSize", &TextLabel::fontSize)
        .field("alignment", &TextLabel::alignment)
        .field("bold", &TextLabel::bold);
}

}  // namespace engine
