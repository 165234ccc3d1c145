#pragma once

#include "core/kernel/SVUUID.h"
#include "model/boards/SVListItemType.h"
#include "model/boards/SVListKind.h"
#include "model/boards/SVListStatus.h"

#include <memory>

class SVBeatStatusChangedMessage;
class SVDisplayBoard;
class SVSubscriberList;
class SVListItem;
class SVSubject;
class SVUndoable;

// What a board asks of the script it is attached to: the script's lists and list items, the
// list-item edits that concern every board of the script, whether the script has finished
// loading, the script as a sender of notifications, its boards, and its undo owner.
class SVBoardScript {
public:
    SVBoardScript() = default;
    SVBoardScript(const SVBoardScript&) = delete;
    SVBoardScript& operator=(const SVBoardScript&) = delete;
    virtual ~SVBoardScript() = default;

    // The script as the sender of "Script is loaded" and "Script Destroyed".
    virtual SVSubject* GetScriptSubject() = 0;
    virtual bool IsScriptLoaded() const = 0;

    // ---- lists ----
    virtual SVUUID CreateList(SVListKind kind) = 0;
    // The given id, or a new one for nil.
    virtual SVUUID CreateListWithID(SVListKind kind, const SVUUID& id) = 0;
    virtual std::shared_ptr<SVSubscriberList> GetList(const SVUUID& id) const = 0;
    // The kind the list manager records for the list; Unknown for an id it does not know.
    virtual SVListKind GetListKind(const SVUUID& id) const = 0;
    // The first list of the kind (the selection list for Selection), or nil.
    virtual SVUUID GetListUUID(SVListKind kind) const = 0;
    // Drops every registration kept under the board's id.
    virtual void ForgetBoard(const SVUUID& boardID) = 0;

    // ---- list items ----
    // A new list item of the type with an id of its own, in no list yet; null (NotCreated) for a
    // type without a store.
    virtual std::shared_ptr<SVListItem> CreateListItem(SVListItemType type, SVListStatus& status) = 0;
    virtual std::shared_ptr<SVListItem> GetListItemInList(const SVUUID& itemID, const SVUUID& listID) const = 0;
    // The first list item with the id in the list of any of the script's boards, or null.
    virtual std::shared_ptr<SVListItem> FindListItem(const SVUUID& itemID) const = 0;
    // Adds the item to the list, telling the undo step being recorded and pointing the item's
    // texts at the undo manager of the list's board.
    virtual SVListStatus AddListItem(const SVUUID& listID, const std::shared_ptr<SVListItem>& item) = 0;
    // The boards of the list drop their item for it, then the list drops the item.
    virtual void RemoveListItemFromList(const SVUUID& listID, const SVUUID& itemID) = 0;

    // Sends a beat-status message with the script as sender once the script is loaded ("SubTo
    // changed" is never sent).
    virtual void PostBeatStatus(const SVBeatStatusChangedMessage& message) = 0;

    // ---- boards and undo ----
    virtual std::shared_ptr<SVDisplayBoard> FindBoard(const SVUUID& id) const = 0;
    // The undoable whose manager records the script's edits.
    virtual SVUndoable& GetBoardUndoOwner() = 0;
};
