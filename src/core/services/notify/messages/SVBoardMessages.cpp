/*
 * Builds the messages about beats, boards and selections. The beat and board families each share
 * one base that holds the data and answers the common name, and their subclasses only pass a fixed
 * status or kind to it. Id lists and selections are held by value, whereas boards, texts and
 * paragraph runs are plain pointers that must stay alive while a receiver uses them.
 */
#include "core/services/notify/messages/SVBoardMessages.h"

#include <utility>

namespace {
// Wraps one id in a list, so that the single-id constructors can use the same base constructor as
// the list ones.
std::vector<SVUUID> OneID(const SVUUID& id) {
    std::vector<SVUUID> ids;
    ids.push_back(id);
    return ids;
}
} // namespace

// The ids are kept as given: neither order nor duplicates are changed, and an empty list is
// accepted.
SVBeatStatusChangedMessage::SVBeatStatusChangedMessage(std::string status, std::vector<SVUUID> ids)
    : mStatus(std::move(status)), mIDs(std::move(ids)) {}
std::string SVBeatStatusChangedMessage::GetName() const { return "Beat Status Changed"; }

// Names no item, so GetIDs answers an empty list and receivers must not assume a first element.
// The status constant is a string_view, which converts to std::string only explicitly, hence the
// spelled-out conversion here and below.
SVBeatAddedMessage::SVBeatAddedMessage() : SVBeatStatusChangedMessage(std::string(kStatus), {}) {}
SVBeatAddedMessage::SVBeatAddedMessage(const SVUUID& id) : SVBeatStatusChangedMessage(std::string(kStatus), OneID(id)) {}
SVBeatAddedMessage::SVBeatAddedMessage(std::vector<SVUUID> ids)
    : SVBeatStatusChangedMessage(std::string(kStatus), std::move(ids)) {}

SVBeatRemovedMessage::SVBeatRemovedMessage(const SVUUID& id)
    : SVBeatStatusChangedMessage(std::string(kStatus), OneID(id)) {}
SVBeatRemovedMessage::SVBeatRemovedMessage(std::vector<SVUUID> ids)
    : SVBeatStatusChangedMessage(std::string(kStatus), std::move(ids)) {}

SVBeatSubToMessage::SVBeatSubToMessage(const SVUUID& id) : SVBeatStatusChangedMessage(std::string(kStatus), OneID(id)) {}
SVBeatSubToMessage::SVBeatSubToMessage(std::vector<SVUUID> ids)
    : SVBeatStatusChangedMessage(std::string(kStatus), std::move(ids)) {}

// The board pointer is stored without a check, so a null one reaches the receiver through
// GetBoard.
SVUpdateBoardMessage::SVUpdateBoardMessage(std::string kind, std::vector<SVUUID> ids, SVDisplayBoard* board)
    : mKind(std::move(kind)), mIDs(std::move(ids)), mBoard(board) {}
std::string SVUpdateBoardMessage::GetName() const { return "Update Boards"; }
const std::string& SVUpdateBoardMessage::GetKind() const { return mKind; }
SVDisplayBoard* SVUpdateBoardMessage::GetBoard() const { return mBoard; }
// Answers a reference into the message, so a receiver that needs the ids after the message is gone
// must copy them.
const std::vector<SVUUID>& SVUpdateBoardMessage::GetIDs() const { return mIDs; }

SVUpdateBoardAddItemMessage::SVUpdateBoardAddItemMessage(std::vector<SVUUID> ids, SVDisplayBoard* board)
    : SVUpdateBoardMessage(std::string(kKind), std::move(ids), board) {}

SVUpdateBoardRemoveItemMessage::SVUpdateBoardRemoveItemMessage(std::vector<SVUUID> ids, SVDisplayBoard* board)
    : SVUpdateBoardMessage(std::string(kKind), std::move(ids), board) {}

SVUpdateBoardDisplayChangeItemMessage::SVUpdateBoardDisplayChangeItemMessage(std::vector<SVUUID> ids,
                                                                             SVDisplayBoard* board)
    : SVUpdateBoardMessage(std::string(kKind), std::move(ids), board) {}

SVUpdateBoardSubToItemMessage::SVUpdateBoardSubToItemMessage(std::vector<SVUUID> ids, SVDisplayBoard* board)
    : SVUpdateBoardMessage(std::string(kKind), std::move(ids), board) {}

SVUpdateBoardInvalidateDisplayMessage::SVUpdateBoardInvalidateDisplayMessage(std::vector<SVUUID> ids,
                                                                             SVDisplayBoard* board)
    : SVUpdateBoardMessage(std::string(kKind), std::move(ids), board) {}

// The value is stored unchecked beside the base's data and can be read only through this type, not
// through SVUpdateBoardMessage.
SVUpdateBoardDragItemsMessage::SVUpdateBoardDragItemsMessage(std::vector<SVUUID> ids, SVDisplayBoard* board,
                                                             std::int64_t value)
    : SVUpdateBoardMessage(std::string(kKind), std::move(ids), board), mValue(value) {}

// The text may be left out and is then null, so test GetText before using it.
SVUpdateBoardShowBoardItem::SVUpdateBoardShowBoardItem(std::vector<SVUUID> ids, SVDisplayBoard* board,
                                                       SVSubject* text)
    : SVUpdateBoardMessage(std::string(kKind), std::move(ids), board), mText(text) {}

// Both ids are copied, and their order matters because they share one type and a swap would
// compile.
SVDidUpdateItem::SVDidUpdateItem(const SVUUID& firstID, const SVUUID& secondID)
    : mFirstID(firstID), mSecondID(secondID) {}
std::string SVDidUpdateItem::GetName() const { return "Did update ListItem"; }

SVShowLinkMessage::SVShowLinkMessage(SVSPParagraphRun* run) : mRun(run) {}
std::string SVShowLinkMessage::GetName() const { return "Show Linked List Item"; }

// Copies both selections, so later changes to the sender's deques do not reach the message. No
// difference is worked out: for a change from {A, B} to {B, C}, the receiver must itself find that
// A left and C joined.
SVBeatSelectionChangedMessage::SVBeatSelectionChangedMessage(const std::deque<SVUUID>& previousSelection,
                                                             const std::deque<SVUUID>& currentSelection)
    : mPreviousSelection(previousSelection), mCurrentSelection(currentSelection) {}
std::string SVBeatSelectionChangedMessage::GetName() const { return "Board Item Selection Changed"; }
