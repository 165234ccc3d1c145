#pragma once

#include "model/boards/commands/SVBoardCommandImp.h"

#include "core/kernel/SVUUID.h"
#include "model/boards/base/SVItemType.h"

#include <cstdint>
#include <deque>
#include <memory>

class SVListItem;

// Puts a new beat on the Plotwall, 5 units below the first selected item (left-aligned with it),
// or at (5, 5) with nothing selected; the new beat is the only selected, focused item (one "New
// Beat" step). Enabled on a Plotwall; on any other board, or without one, nothing happens and
// Execute answers false.
class SVInsertBeatCommand : public SVBoardCommandImp {
public:
    explicit SVInsertBeatCommand(SVDisplayBoard* board, SVItemType kind = SVItemType::Beat)
        : SVBoardCommandImp(board), mItemKind(kind)
    {
    }

    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;
    // The id of the item the last Execute made; nil before.
    const SVUUID& GetNewItemID() const { return mNewItemID; }

protected:
    // The new item; nil when none was made.
    SVUUID InsertItem();

private:
    SVItemType mItemKind;
    SVUUID mNewItemID = SVUUID::Nil();
};

// The same with a structure point.
class SVInsertStructurePointCommand : public SVInsertBeatCommand {
public:
    explicit SVInsertStructurePointCommand(SVDisplayBoard* board) : SVInsertBeatCommand(board, SVItemType::StructurePoint) {}
};

// A new beat whose content is an image file the writer chooses ("Insert Image"), as one "New
// Beat" step whose edits reach a session together. A cancelled choice or an image that cannot be
// read removes the beat again and publishes nothing (false); so does a refused "SetListItemScrap".
class SVInsertImageBeatCommand : public SVInsertBeatCommand {
public:
    using SVInsertBeatCommand::SVInsertBeatCommand;

    bool Execute() override;
};

// Links the selected beats (the first with each of the others) with the caps of the command id
// (50110 plain, 50111 arrow at the front, 50112 at the end, 50113 both; one "Connect" step), or
// removes links (50100, one "Disconnect" step): a selected link itself, every link of one
// selected beat, the links between the selected beats, and when none joins them every link of
// each. With nothing selected Disconnect takes the target. Only on a Plotwall (false elsewhere);
// any other id does nothing (false).
class SVInsertConnectorCommand : public SVInsertBeatCommand {
public:
    SVInsertConnectorCommand(SVDisplayBoard* board, int commandID, std::shared_ptr<SVListItem> target)
        : SVInsertBeatCommand(board, SVItemType::PeerLink), mCommandID(commandID), mTarget(std::move(target))
    {
    }

    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;
    // The ids to link instead of the selection.
    std::deque<SVUUID>& GetItemIDs() { return mItemIDs; }

private:
    bool Connect();
    bool Disconnect();

    int mCommandID;
    std::shared_ptr<SVListItem> mTarget;
    std::deque<SVUUID> mItemIDs;
};
