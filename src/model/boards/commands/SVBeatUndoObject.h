#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVUUID.h"
#include "core/services/undo/SVUndoObject.h"
#include "core/text/colors/SVColor.h"
#include "model/boards/SVSubordinateTo.h"

#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class SVDisplayBoard;
class SVItem;
class SVKeyBase;
class SVListItem;
class SVScript;

// One undo step of the boards of a script: new beats and connectors, deletions and cuts, moves,
// arrangements, sizes, titles, colours, caps, outline goals and what the beats show. The step
// keeps, from the moment it is opened, every board of the script as it stands: its items in
// stacking order with their list items and board items (held, so a removed beat stays alive in
// the step), their rectangles, the values a board edit changes, what each board item shows and
// the selection. Performing it makes the inverse (the boards as they are now) and then gives the
// boards back what was kept: items that came since leave the script, items that went return to
// their boards through their "PasteItem" token, rectangles, values and the order are put back
// and the kept selection is selected again. A title whose "SetListItemString" token is refused
// is left as it is. A board that is gone since is passed over.
//
// Closing the step with nothing changed (selection aside) leaves it empty, so it is dropped.
class SVBeatUndoObject : public SVUndoObject {
public:
    // The step's name in the Edit menu ("Undo New Beat"); empty for an action that is no board
    // step's.
    static std::string NameOf(int actionID);
    // Whether the action is one of the board steps this class records.
    static bool IsBoardAction(int actionID);

    // A step of the action; the name, when given, stands for the action's (a step the commands
    // make themselves, outside the script's table).
    SVBeatUndoObject(int actionID, SVScript* script, std::string name = std::string());
    ~SVBeatUndoObject() override;

    std::unique_ptr<SVUndoObject> Perform() override;
    std::string GetName() const override { return mName.empty() ? NameOf(mActionID) : mName; }
    bool IsEmpty() const override;
    int GetActionID() const { return mActionID; }

private:
    struct Values {
        std::string title;
        SVColor color;
        double pageGoal = -1.0;
        double goalLength = -1.0;
        int styleID = 0;
        int level = 0;
        std::string frontCap;
        std::string endCap;
        std::list<SVUUID> peerLinks;
        SVSubordinateTo subordinateTo;
        bool operator==(const Values&) const = default;
    };
    struct ItemState {
        std::shared_ptr<SVListItem> item;
        std::shared_ptr<SVItem> shown;
        SVGenericRect<int> rect;
        bool visible = true;
        std::vector<const SVKeyBase*> shownKeys;
        Values values;
    };
    struct BoardState {
        std::weak_ptr<SVDisplayBoard> board;
        SVUUID id;
        std::list<SVUUID> order;
        std::unordered_map<SVUUID, ItemState, SVUUIDHash> items;
        std::vector<SVUUID> selected;
    };

    void Record();
    static ItemState StateOf(const std::shared_ptr<SVListItem>& item, const std::shared_ptr<SVItem>& shown);
    static bool SameState(const ItemState& kept, const ItemState& now);
    void Restore() const;
    void RestoreBoard(const BoardState& kept) const;
    void RestoreValues(SVDisplayBoard& board, const ItemState& kept) const;

    int mActionID;
    SVScript* mScript;
    std::string mName;
    std::vector<BoardState> mBoards;
};

namespace sv::boards {

// The script-level step of a board action (SVBeatUndoObject), null for any other action: the
// script then falls back to its text's steps.
std::unique_ptr<SVUndoObject> CreateScriptUndoObject(int actionID, SVScript* script);
// Enters the board steps in the script's undo table; actions the script has a maker for already
// keep theirs.
void AttachBoardUndo(SVScript& script);

} // namespace sv::boards
