// The list-item edits the boards, their undo steps and collaboration peers make through the
// script, because they concern every board of the script and the document's undo.

#include "model/script/SVScript.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "core/services/undo/SVUndoMgr.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/boards/SVListItemValues.h"
#include "model/boards/SVDisplayBoardCmdDelegate.h"
#include "model/boards/base/SVBoardTokens.h"
#include "model/boards/streams/SVListItemStream.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scrap/SVSPScrapText.h"

#include <list>
#include <typeinfo>

namespace {

// The undo step hears each list item added to a list, and the preparation of the board that
// shows the list.
constexpr int kUndoAddListItem = 1051;
constexpr int kUndoPrepareBoardStep = 1074;

// The text objects the list item's attributes hold (summaries, and the texts of scraps).
void ForEachItemText(const SVListItem& item, const std::function<void(SVGalleyText&)>& visit)
{
    using TextValue = SVAttributeValue<std::shared_ptr<SVGalleyText>>;
    using ScrapValue = SVAttributeValue<std::shared_ptr<SVSPScrapText>>;
    // No holder type derives from these two, so the exact type tells what a cast would search for.
    item.ForEachAttribute([&visit](const SVKeyBase&, SVValueBase& value) {
        const std::type_info& type = typeid(value);
        if (type == typeid(TextValue)) {
            if (const auto& text = static_cast<TextValue&>(value).GetValue())
                visit(*text);
        } else if (type == typeid(ScrapValue)) {
            const auto& scrap = static_cast<ScrapValue&>(value).GetValue();
            if (scrap && scrap->GetText())
                visit(*scrap->GetText());
        }
    });
}

} // namespace

SVListStatus SVScript::AddListItem(const SVUUID& listID, const std::shared_ptr<SVListItem>& item)
{
    if (item) {
        std::list<std::shared_ptr<SVListItem>> added{item};
        NotifyUndoStep(kUndoAddListItem, &added);
        if (const std::shared_ptr<SVDisplayBoard> board = FindBoard(listID)) {
            SVUndoMgr* manager = board->GetUndoMgr();
            if (manager && manager->IsRecording()) {
                if (SVDisplayBoardDelegate::UndoPreparer preparer = board->PrepareUndo())
                    manager->NotifyCurrentUndoObject(kUndoPrepareBoardStep, &preparer);
            }
            // Typing in the item's texts records on the board's undo stacks.
            ForEachItemText(*item, [manager](SVGalleyText& text) { text.SetOwnerUndoMgr(manager); });
        }
    }
    return Lists().AddListItem(listID, item);
}

int SVScript::PasteItem(const SVUUID& listID, const std::shared_ptr<SVListItem>& item, const SVDisplayData& state)
{
    const std::shared_ptr<SVDisplayBoard> board = FindBoard(listID);
    if (!board || !item)
        return -1;
    SVListItemStream stream;
    sv::boards::PasteItemToken token(board.get(), "PasteItem", sv::boards::kPublished, stream);
    if (!token.TryAcquire())
        return -1;
    const SVListStatus status = AddListItem(listID, item);
    if (const std::shared_ptr<SVItem> shown = item->FindLinkedItem(listID)) {
        shown->SetRect(state.GetRect());
        shown->SetVisible(state.IsVisible());
    }
    stream.SetBoard(board);
    stream.SetListItem(item);
    token.RunCompletionHandler();
    return static_cast<int>(status);
}

void SVScript::RemoveListItemFromList(const SVUUID& listID, const SVUUID& itemID)
{
    // Copied first: a board may go away while it drops its item.
    std::vector<std::shared_ptr<SVDisplayBoard>> boards;
    for (const auto& [kind, board] : mBoards) {
        if (board->GetID() == listID)
            boards.push_back(board);
    }
    for (const std::shared_ptr<SVDisplayBoard>& board : boards)
        board->RemoveItem(itemID);
    Lists().RemoveListItem(listID, itemID);
}

void SVScript::RemoveListItem(const SVUUID& itemID)
{
    if (!FindListItem(itemID))
        return;
    std::vector<std::shared_ptr<SVDisplayBoard>> boards;
    for (const auto& [kind, board] : mBoards)
        boards.push_back(board);
    for (const std::shared_ptr<SVDisplayBoard>& board : boards)
        board->RemoveItem(itemID);
    Lists().RemoveListItemEverywhere(itemID);
    PostBeatStatus(SVBeatRemovedMessage(itemID));
}

SVGenericRect<int> SVScript::SetListItemRect(const SVUUID& itemID, const SVUUID& listID,
                                             const SVGenericRect<int>& bounds)
{
    const SVListKind kind = GetListType(listID);
    SVListStatus status = SVListStatus::NotFound;
    std::shared_ptr<SVListItem> item = Lists().GetListItemOfType(itemID, SVListItemType::Beat, status);
    if (!item)
        item = Lists().GetListItemOfType(itemID, SVListItemType::StructurePoint, status);
    if (!item)
        return bounds;
    const SVUUID shownOn = GetListUUID(kind);
    const std::shared_ptr<SVItem> shown = item->FindLinkedItem(shownOn);
    if (!shown)
        return bounds;
    shown->SetRect(bounds);
    for (const auto& [boardKind, board] : mBoards) {
        if (board->GetID() == shownOn)
            board->SetItemRect(*shown, bounds, false);
    }
    return bounds;
}

void SVScript::PostBeatStatus(const SVBeatStatusChangedMessage& message)
{
    if (!IsScriptLoaded() || message.GetStatus() == SVBeatSubToMessage::kStatus)
        return;
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, this));
}
