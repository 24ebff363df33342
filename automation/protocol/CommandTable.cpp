/*
 * Builds the shared command table on first use by letting each group add its specs; a name added
 * twice keeps the spec added last.
 */
#include "automation/protocol/CommandTable.h"

namespace automation {

const CommandTable& CommandTable::standard() {
    static const CommandTable table = [] {
        CommandTable t;
        addSceneCommands(t);
        addPointerCommands(t);
        addInspectCommands(t);
        addRecordCommands(t);
        addAppCommands(t);
        addOperationCommands(t);
        addAssetCommands(t);
        addTimeCommands(t);
        addReplayCommands(t);
        return t;
    }();
    return table;
}

}  // namespace automation
