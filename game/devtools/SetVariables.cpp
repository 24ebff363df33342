#include "game/devtools/SetVariables.h"

#include <algorithm>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/Variables.h"
#include "game/devtools/VariableKind.h"
#include "game/devtools/VariableText.h"
#include "game/ui/PanelParts.h"

namespace game {

namespace {

using engine::ContentType;
constexpr ContentType Integer = ContentType::IntegerNumber;
constexpr ContentType Decimal = ContentType::DecimalNumber;

std::string indexed(std::size_t i) {
    return "Value " + std::to_string(i);
}

// The placeholder label: child 0 of child 0 of the row's input field (its child 0).
engine::TextLabel* placeholderOf(engine::SceneObject* row) {
    engine::SceneObject* o = row;
    for (int depth = 0; o && depth < 3; ++depth) o = o->child(0);
    return o ? o->requireComponent<engine::TextLabel>() : nullptr;
}

engine::InputField* fieldOf(const engine::SceneObject* row) {
    return row ? row->getComponentInChildren<engine::InputField>(true) : nullptr;
}

// The rows of each kind of value asset, in order, one call to `rows` a row (a list: a row an
// element, captioned "Value <i>"). Showing and saving walk the same rows, so they cannot disagree
// on which row is which field; `A` is the asset, const when the rows are only shown.
template <class V, class A>
auto& asKind(A& asset) {
    if constexpr (std::is_const_v<A>)
        return static_cast<const V&>(asset);
    else
        return static_cast<V&>(asset);
}

// One row for a single field, chosen by its type; a list takes a row an element.
template <class Rows, class T>
void valueRows(Rows& rows, const std::string& caption, T& value) {
    using V = std::remove_const_t<T>;
    if constexpr (std::is_same_v<V, int>)
        rows.integer(caption, value);
    else if constexpr (std::is_same_v<V, float>)
        rows.decimal(caption, value);
    else if constexpr (std::is_same_v<V, bool>)
        rows.flag(caption, value);
    else if constexpr (std::is_same_v<V, std::string>)
        rows.text(caption, value);
    else
        for (std::size_t i = 0; i < value.size(); ++i) valueRows(rows, indexed(i), value[i]);
}

// The kinds that hold an ID and one value (a list counts as one).
template <class V, class Rows, class A>
void idAndValue(Rows& rows, A& asset) {
    auto& v = asKind<V>(asset);
    rows.integer("ID", v.Id);
    valueRows(rows, "Value", v.Value);
}

template <class Rows, class A>
void eachRow(Rows& rows, A& asset) {
    switch (kindOf(asset)) {
        case VariableKind::IntList:
            return idAndValue<IntListVariable>(rows, asset);
        case VariableKind::FloatList:
            return idAndValue<FloatListVariable>(rows, asset);
        case VariableKind::Bool:
            return idAndValue<BoolVariable>(rows, asset);
        case VariableKind::Float:
            return idAndValue<FloatVariable>(rows, asset);
        case VariableKind::Int:
            return idAndValue<IntVariable>(rows, asset);
        case VariableKind::String:
            return idAndValue<StringVariable>(rows, asset);
        case VariableKind::Clamp: {
            auto& v = asKind<ClampVariable>(asset);
            rows.integer("ID", v.Id);
            rows.decimal("Max Value", v.MaxValue);
            rows.decimal("Min Value", v.MinValue);
            return;
        }
        case VariableKind::Upgrade: {
            auto& v = asKind<UpgradeVariable>(asset);
            rows.text("Name", v.UpgradeName);
            rows.integer("Upgrade Max Level", v.UpgradeMaxLevel);
            rows.decimal("Initial Price", v.InitialPrice);
            rows.decimal("Initial Value", v.InitialValue);
            rows.decimal("Increase Per Level", v.increasePerLevel);
            rows.decimal("Increase Of Increase", v.increaseOfIncrease);
            valueRows(rows, {}, v.upgradePrices);
            return;
        }
        case VariableKind::Other:
            return;
    }
}

// Shows each field in a new row through `add` (caption, text, input kind; it answers the row).
template <class Add>
class RowShower {
  public:
    explicit RowShower(Add add) : add_(std::move(add)) {}

    void integer(const std::string& caption, int v) { add_(caption, VariableText::show(v), Integer); }
    void decimal(const std::string& caption, float v) { add_(caption, VariableText::show(v), Decimal); }
    void text(const std::string& caption, const std::string& v) { add_(caption, v, std::nullopt); }
    // Shown empty, with a placeholder that says what it takes.
    void flag(const std::string& caption, bool) {
        if (auto* placeholder = placeholderOf(add_(caption, "", Integer))) placeholder->text = "0 or 1";
    }

  private:
    Add add_;
};

// Writes the rows' texts into the fields they show, row after row: an empty row leaves its field
// as it is, a row that does not parse leaves it too and is noted as refused.
class RowReader {
  public:
    RowReader(const SetVariables& editor, std::vector<int>& refused) : editor_(editor), refused_(refused) {}

    void integer(const std::string&, int& target) { read(target, VariableText::parseInt); }
    void decimal(const std::string&, float& target) { read(target, VariableText::parseFloat); }
    void text(const std::string&, std::string& target) {
        if (std::string t = editor_.rowText(row_++); !t.empty()) target = std::move(t);
    }
    // 0 is false, any other integer true.
    void flag(const std::string& caption, bool& target) {
        int v = target ? 1 : 0;
        integer(caption, v);
        target = v != 0;
    }

  private:
    template <class T, class Parse>
    void read(T& target, Parse parse) {
        const std::size_t row = row_++;
        std::string t = editor_.rowText(row);
        if (t.empty()) return;
        if (auto v = parse(t))
            target = *v;
        else
            refused_.push_back(static_cast<int>(row));
    }

    const SetVariables& editor_;
    std::vector<int>& refused_;
    std::size_t row_ = 0;
};

}  // namespace

void SetVariables::Set(std::shared_ptr<engine::Asset> currentVariable) {
    privateVariable = std::move(currentVariable);
    ui::setText(*this, nameText.get(), "nameText", privateVariable ? privateVariable->id() : "");
    // Rows still under content stay until ClearAll, which closing the editor runs.
    inputFields.clear();
    refusedRows.clear();
    if (privateVariable) addRows(*privateVariable);
}

void SetVariables::addRows(const engine::Asset& asset) {
    RowShower rows([this](const std::string& caption, const std::string& value, InputKind kind) {
        return addRow(caption, value, kind);
    });
    eachRow(rows, asset);
}

engine::SceneObject* SetVariables::addRow(const std::string& caption, const std::string& value,
                                          InputKind kind) {
    engine::SceneObject* parent = content.get();
    if (!parent || !inputAreaPrefab) {
        ui::missing(*this, parent ? "inputAreaPrefab" : "content");
        return nullptr;
    }
    engine::SceneObject* row = inputAreaPrefab->instantiate(*parent->scene(), parent);
    if (!row) return nullptr;
    row->setName(caption);  // so scripts and logs can name a row by its caption
    inputFields.emplace_back(row);
    if (auto* label = row->child(1))
        if (auto* text = label->requireComponent<engine::TextLabel>()) text->text = caption;
    engine::SceneObject* fieldObject = row->child(0);
    auto* field = fieldObject ? fieldObject->requireComponent<engine::InputField>() : nullptr;
    if (!field) return row;
    if (kind) field->contentType = *kind;
    field->setTextWithoutNotify(value);
    if (auto* marker = row->childOrNull(2)) marker->setActive(false);
    return row;
}

std::string SetVariables::rowText(std::size_t row) const {
    if (row >= inputFields.size()) return {};
    auto* field = fieldOf(inputFields[row].get());
    return field ? field->text() : std::string();
}

void SetVariables::SaveVariables() {
    refusedRows.clear();
    if (privateVariable) saveRows(*privateVariable);
    if (!refusedRows.empty()) {
        markRefused();
        return;
    }
    ClearAll();
    object().setActive(false);
}

void SetVariables::saveRows(engine::Asset& asset) {
    RowReader rows(*this, refusedRows);
    eachRow(rows, asset);
}

void SetVariables::markRefused() {
    for (std::size_t i = 0; i < inputFields.size(); ++i) {
        engine::SceneObject* row = inputFields[i].get();
        if (!row) continue;
        bool refused =
            std::find(refusedRows.begin(), refusedRows.end(), static_cast<int>(i)) != refusedRows.end();
        if (auto* marker = row->childOrNull(2)) marker->setActive(refused);
        if (refused)
            log().debug("Tuning page: '" + rowText(i) + "' is not a value for " + row->name() + " of " +
                        (privateVariable ? privateVariable->id() : std::string("?")) + "; left unchanged");
    }
}

void SetVariables::Back() {
    ClearAll();
    object().setActive(false);
}

void SetVariables::ClearAll() {
    if (engine::SceneObject* parent = content.get()) {
        const std::size_t count = parent->childCount();
        std::vector<engine::SceneObject*> rows;
        rows.reserve(count);
        for (std::size_t i = 0; i < count; ++i) rows.push_back(parent->children()[i].get());
        for (engine::SceneObject* row : rows) row->destroy();
    }
    inputFields.clear();
    refusedRows.clear();
}

void SetVariables::reflect(engine::TypeBuilder<SetVariables>& t) {
    t.field("inputAreaPrefab", &SetVariables::inputAreaPrefab)
        .field("nameText", &SetVariables::nameText)
        .field("content", &SetVariables::content)
        .field("privateVariable", &SetVariables::privateVariable)
        .field("inputFields", &SetVariables::inputFields)
        .field("refusedRows", &SetVariables::refusedRows);
}

}  // namespace game
