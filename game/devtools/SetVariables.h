#pragma once
// The tuning page's editor: one input row per field of one tunable value asset; saving writes the
// typed values back into the asset (in memory only).
//
// A row (an instance of inputAreaPrefab) holds the input field on child 0 (its child 0's child 0
// is the placeholder label), the caption label on child 1 and, optionally, a marker on child 2
// that is shown while the row's text is refused. Text that does not parse as the row's number
// (a lone "-" or ".", a number beyond the field's type) leaves that field unchanged and marks the
// row; the other rows are still saved, and the editor stays open so the tester sees which rows
// were refused. A save with nothing refused closes the editor.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"

namespace game {

class SetVariables : public engine::Component {
  public:
    std::shared_ptr<engine::Template> inputAreaPrefab;
    engine::Handle<engine::TextLabel> nameText;
    engine::Handle<engine::SceneObject> content;
    std::shared_ptr<engine::Asset> privateVariable;
    std::vector<engine::Handle<engine::SceneObject>> inputFields;
    // Rows (indices into inputFields) whose text the last save refused.
    std::vector<int> refusedRows;

    void Set(std::shared_ptr<engine::Asset> currentVariable);
    void SaveVariables();
    void Back();
    void ClearAll();

    // The text of a row's input field; empty when the row has none.
    std::string rowText(std::size_t row) const;

    static void reflect(engine::TypeBuilder<SetVariables>& t);

  private:
    using InputKind = std::optional<engine::ContentType>;  // nullopt: as the template has it
    // The new row, or null when none could be made.
    engine::SceneObject* addRow(const std::string& caption, const std::string& value, InputKind kind);
    void addRows(const engine::Asset& asset);
    void saveRows(engine::Asset& asset);
    void markRefused();
};

}  // namespace game
