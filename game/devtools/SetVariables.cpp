#include "game/devtools/SetVariables.h"

#include <algorithm>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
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
    return o ? o->requireComponent<engine::TextLabel>("TextLabel") : nullptr;
}

engine::InputField* fieldOf(const engine::SceneObject* row) {
    return row ? row->getComponentInChildren<engine::InputField>(true) : nullptr;
}

// Writes the rows' texts into the fields they show: an empty row leaves its field as it is, a
// row that does not parse leaves it too and is noted as refused.
class RowReader {
  public:
    RowReader(const SetVariables& editor, std::vector<int>& refused) : editor_(editor), refused_(refused) {}

    void integer(std::size_t row, int& target) { read(row, target, VariableText::parseInt); }
    void decimal(std::size_t row, float& target) { read(row, target, VariableText::parseFloat); }
    void text(std::size_t row, std::string& target) {
        if (std::string t = editor_.rowText(row); !t.empty()) target = std::move(t);
    }
    // 0 is false, any other integer true.
    void flag(std::size_t row, bool& target) {
        int v = target ? 1 : 0;
        integer(row, v);
        target = v != 0;
    }
    template <class T>
    void list(std::size_t firstRow, std::vector<T>& values) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            if constexpr (std::is_same_v<T, int>)
                integer(firstRow + i, values[i]);
            else
                decimal(firstRow + i, values[i]);
        }
    }

  private:
    template <class T, class Parse>
    void read(std::size_t row, T& target, Parse parse) {
        std::string t = editor_.rowText(row);
        if (t.empty()) return;
        if (auto v = parse(t))
            target = *v;
        else
            refused_.push_back(static_cast<int>(row));
    }

    const SetVariables& editor_;
    std::vector<int>& refused_;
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
    using VariableText::show;
    switch (kindOf(asset)) {
        case VariableKind::IntList: {
            auto& v = static_cast<const IntListVariable&>(asset);
            addRow("ID", show(v.Id), Integer);
            for (std::size_t i = 0; i < v.Value.size(); ++i) addRow(indexed(i), show(v.Value[i]), Integer);
            break;
        }
        case VariableKind::FloatList: {
            auto& v = static_cast<const FloatListVariable&>(asset);
            addRow("ID", show(v.Id), Integer);
            for (std::size_t i = 0; i < v.Value.size(); ++i) addRow(indexed(i), show(v.Value[i]), Decimal);
            break;
        }
        case VariableKind::Bool: {
            auto& v = static_cast<const BoolVariable&>(asset);
            addRow("ID", show(v.Id), Integer);
            addRow("Value", "", Integer);
            if (auto* placeholder = placeholderOf(lastRow())) placeholder->text = "0 or 1";
            break;
        }
        case VariableKind::Clamp: {
            auto& v = static_cast<const ClampVariable&>(asset);
            addRow("ID", show(v.Id), Integer);
            addRow("Max Value", show(v.MaxValue), Decimal);
            addRow("Min Value", show(v.MinValue), Decimal);
            break;
        }
        case VariableKind::Float: {
            auto& v = static_cast<const FloatVariable&>(asset);
            addRow("ID", show(v.Id), Integer);
            addRow("Value", show(v.Value), Decimal);
            break;
        }
        case VariableKind::Int: {
            auto& v = static_cast<const IntVariable&>(asset);
            addRow("ID", show(v.Id), Integer);
            addRow("Value", show(v.Value), Integer);
            break;
        }
        case VariableKind::String: {
            auto& v = static_cast<const StringVariable&>(asset);
            addRow("ID", show(v.Id), Integer);
            addRow("Value", v.Value, std::nullopt);
            break;
        }
        case VariableKind::Upgrade: {
            auto& v = static_cast<const UpgradeVariable&>(asset);
            addRow("Name", v.UpgradeName, std::nullopt);
            addRow("Upgrade Max Level", show(v.UpgradeMaxLevel), Integer);
            addRow("Initial Price", show(v.InitialPrice), Decimal);
            addRow("Initial Value", show(v.InitialValue), Decimal);
            addRow("Increase Per Level", show(v.increasePerLevel), Decimal);
            addRow("Increase Of Increase", show(v.increaseOfIncrease), Decimal);
            for (std::size_t i = 0; i < v.upgradePrices.size(); ++i)
                addRow(indexed(i), show(v.upgradePrices[i]), Decimal);
            break;
        }
        case VariableKind::Other:
            break;
    }
}

void SetVariables::addRow(const std::string& caption, const std::string& value, InputKind kind) {
    engine::SceneObject* parent = content.get();
    if (!parent || !inputAreaPrefab) {
        ui::missing(*this, parent ? "inputAreaPrefab" : "content");
        return;
    }
    engine::SceneObject* row = inputAreaPrefab->instantiate(*parent->scene(), parent);
    if (!row) return;
    row->setName(caption);  // so scripts and logs can name a row by its caption
    inputFields.emplace_back(row);
    if (auto* label = row->child(1))
        if (auto* text = label->requireComponent<engine::TextLabel>("TextLabel")) text->text = caption;
    engine::SceneObject* fieldObject = row->child(0);
    auto* field = fieldObject ? fieldObject->requireComponent<engine::InputField>("InputField") : nullptr;
    if (!field) return;
    if (kind) field->contentType = *kind;
    field->setTextWithoutNotify(value);
    if (auto* marker = row->childOrNull(2)) marker->setActive(false);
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
    switch (kindOf(asset)) {
        case VariableKind::IntList: {
            auto& v = static_cast<IntListVariable&>(asset);
            rows.integer(0, v.Id);
            rows.list(1, v.Value);
            break;
        }
        case VariableKind::FloatList: {
            auto& v = static_cast<FloatListVariable&>(asset);
            rows.integer(0, v.Id);
            rows.list(1, v.Value);
            break;
        }
        case VariableKind::Bool: {
            auto& v = static_cast<BoolVariable&>(asset);
            rows.integer(0, v.Id);
            rows.flag(1, v.Value);
            break;
        }
        case VariableKind::Clamp: {
            auto& v = static_cast<ClampVariable&>(asset);
            rows.integer(0, v.Id);
            rows.decimal(1, v.MaxValue);
            rows.decimal(2, v.MinValue);
            break;
        }
        case VariableKind::Float: {
            auto& v = static_cast<FloatVariable&>(asset);
            rows.integer(0, v.Id);
            rows.decimal(1, v.Value);
            break;
        }
        case VariableKind::Int: {
            auto& v = static_cast<IntVariable&>(asset);
            rows.integer(0, v.Id);
            rows.integer(1, v.Value);
            break;
        }
        case VariableKind::String: {
            auto& v = static_cast<StringVariable&>(asset);
            rows.integer(0, v.Id);
            rows.text(1, v.Value);
            break;
        }
        case VariableKind::Upgrade: {
            auto& v = static_cast<UpgradeVariable&>(asset);
            rows.text(0, v.UpgradeName);
            rows.integer(1, v.UpgradeMaxLevel);
            rows.decimal(2, v.InitialPrice);
            rows.decimal(3, v.InitialValue);
            rows.decimal(4, v.increasePerLevel);
            rows.decimal(5, v.increaseOfIncrease);
            rows.list(6, v.upgradePrices);
            break;
        }
        case VariableKind::Other:
            break;
    }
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
