#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/services/tables/SVTableTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class SVScript;
class SVSPText;

// The row model of the scenes and tags tables and the row cache they share. One entry per row
// candidate in script order: a scene heading, an act element or, while hidden text is shown, an
// outline paragraph. The built rows are cached by entry index for refiltering without building
// rows again. Both live in one process-wide store, kept apart for each script and each delegate
// (the scenes tab and the tags tab each run a delegate of their own over the same script, with
// other columns). Main thread only.
class SVNavDynamicTableDelegateData {
public:
    enum Kind : std::uint8_t {
        kScene = 0,
        kOutline = 1,
        kBoardItem = 2,
        kNewAct = 3,
        kSequence = 4,
        kEndOfAct = 5,
        kOther = 6,
    };
    struct Data {
        std::uint8_t kind = kScene;
        // The scene's index in the script's scene list (kind 0), else the paragraph number.
        std::uint64_t modelIndex = 0;
        SVGenericRange<int> range;
        // The paragraph number in decimal text: the row's key.
        std::string key;
    };
    using DataList = std::vector<Data>;
    // Cached rows are shared with the tables that show them and never changed in place.
    using RowCache = std::unordered_map<int, std::shared_ptr<const SVTableTypes::Row>>;

    // What the store keeps for a script and a delegate.
    struct Slot {
        std::shared_ptr<DataList> rowData;
        RowCache rowCache;
    };

    // The slot of the script's text and the delegate; a slot whose text has gone starts afresh.
    static Slot& SlotFor(const SVScript& script, const void* delegate);
    // The slot when there is one; null otherwise.
    static Slot* FindSlot(const SVScript& script, const void* delegate);
    // Every slot of the delegate goes.
    static void Forget(const void* delegate);
};
