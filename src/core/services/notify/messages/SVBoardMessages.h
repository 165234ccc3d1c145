#pragma once

#include "core/kernel/SVUUID.h"
#include "core/services/notify/SVMessage.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

class SVDisplayBoard;
class SVSPParagraphRun;
class SVSubject;

// Messages about beats, board items and the boards that show them.

// "Beat Status Changed": a status text and the ids of the items concerned, in the sender's order.
// The subclasses answer the same name and differ by their status.
class SVBeatStatusChangedMessage : public SVMessage {
public:
    SVBeatStatusChangedMessage(std::string status, std::vector<SVUUID> ids);
    std::string GetName() const override;
    const std::string& GetStatus() const { return mStatus; }
    const std::vector<SVUUID>& GetIDs() const { return mIDs; }

private:
    std::string mStatus;
    std::vector<SVUUID> mIDs;
};

class SVBeatAddedMessage : public SVBeatStatusChangedMessage {
public:
    static constexpr std::string_view kStatus = "Beat Status Changed: Added";
    SVBeatAddedMessage();
    explicit SVBeatAddedMessage(const SVUUID& id);
    explicit SVBeatAddedMessage(std::vector<SVUUID> ids);
};

class SVBeatRemovedMessage : public SVBeatStatusChangedMessage {
public:
    static constexpr std::string_view kStatus = "Beat Status Changed: Removed";
    explicit SVBeatRemovedMessage(const SVUUID& id);
    explicit SVBeatRemovedMessage(std::vector<SVUUID> ids);
};

class SVBeatSubToMessage : public SVBeatStatusChangedMessage {
public:
    static constexpr std::string_view kStatus = "Beat Status Changed: SubTo changed";
    explicit SVBeatSubToMessage(const SVUUID& id);
    explicit SVBeatSubToMessage(std::vector<SVUUID> ids);
};

// "Update Boards": what happened (the kind), to which items, on which board (not owned).
// The subclasses answer the same name and differ by their kind.
class SVUpdateBoardMessage : public SVMessage {
public:
    SVUpdateBoardMessage(std::string kind, std::vector<SVUUID> ids, SVDisplayBoard* board);
    std::string GetName() const override;
    virtual const std::string& GetKind() const;
    virtual SVDisplayBoard* GetBoard() const;
    virtual const std::vector<SVUUID>& GetIDs() const;

private:
    std::string mKind;
    std::vector<SVUUID> mIDs;
    SVDisplayBoard* mBoard;
};

class SVUpdateBoardAddItemMessage : public SVUpdateBoardMessage {
public:
    static constexpr std::string_view kKind = "Update Boards: Add";
    SVUpdateBoardAddItemMessage(std::vector<SVUUID> ids, SVDisplayBoard* board);
};

class SVUpdateBoardRemoveItemMessage : public SVUpdateBoardMessage {
public:
    static constexpr std::string_view kKind = "Update Boards: Remove";
    SVUpdateBoardRemoveItemMessage(std::vector<SVUUID> ids, SVDisplayBoard* board);
};

class SVUpdateBoardDisplayChangeItemMessage : public SVUpdateBoardMessage {
public:
    static constexpr std::string_view kKind = "Update Boards: Display Changed";
    SVUpdateBoardDisplayChangeItemMessage(std::vector<SVUUID> ids, SVDisplayBoard* board);
};

class SVUpdateBoardSubToItemMessage : public SVUpdateBoardMessage {
public:
    static constexpr std::string_view kKind = "UpdateBoards: SubordinateTo Changed";
    SVUpdateBoardSubToItemMessage(std::vector<SVUUID> ids, SVDisplayBoard* board);
};

class SVUpdateBoardInvalidateDisplayMessage : public SVUpdateBoardMessage {
public:
    static constexpr std::string_view kKind = "Update Boards: Invalidate Display";
    SVUpdateBoardInvalidateDisplayMessage(std::vector<SVUUID> ids, SVDisplayBoard* board);
};

// Items dropped on a board, with a 64-bit value of the drag.
class SVUpdateBoardDragItemsMessage : public SVUpdateBoardMessage {
public:
    static constexpr std::string_view kKind = "Update Boards: Items Dragged";
    SVUpdateBoardDragItemsMessage(std::vector<SVUUID> ids, SVDisplayBoard* board, std::int64_t value);
    std::int64_t GetValue() const { return mValue; }

private:
    std::int64_t mValue;
};

// The boards are to show the items; the text whose paragraph asked for it rides along (not owned).
class SVUpdateBoardShowBoardItem : public SVUpdateBoardMessage {
public:
    static constexpr std::string_view kKind = "UpdateBoards: ShowBoardItem";
    SVUpdateBoardShowBoardItem(std::vector<SVUUID> ids, SVDisplayBoard* board, SVSubject* text = nullptr);
    SVSubject* GetText() const { return mText; }

private:
    SVSubject* mText;
};

// "Did update ListItem": two ids, the item's first.
class SVDidUpdateItem : public SVMessage {
public:
    SVDidUpdateItem(const SVUUID& firstID, const SVUUID& secondID);
    std::string GetName() const override;
    const SVUUID& GetFirstID() const { return mFirstID; }
    const SVUUID& GetSecondID() const { return mSecondID; }

private:
    SVUUID mFirstID;
    SVUUID mSecondID;
};

// "Show Linked List Item": the paragraph run whose list-item links are to be shown (not owned).
class SVShowLinkMessage : public SVMessage {
public:
    explicit SVShowLinkMessage(SVSPParagraphRun* run);
    std::string GetName() const override;
    SVSPParagraphRun* GetRun() const { return mRun; }

private:
    SVSPParagraphRun* mRun;
};

// "Board Item Selection Changed": the ids selected before a change and after it.
class SVBeatSelectionChangedMessage : public SVMessage {
public:
    SVBeatSelectionChangedMessage(const std::deque<SVUUID>& previousSelection,
                                  const std::deque<SVUUID>& currentSelection);
    std::string GetName() const override;
    const std::deque<SVUUID>& GetPreviousSelection() const { return mPreviousSelection; }
    const std::deque<SVUUID>& GetCurrentSelection() const { return mCurrentSelection; }

private:
    std::deque<SVUUID> mPreviousSelection;
    std::deque<SVUUID> mCurrentSelection;
};
