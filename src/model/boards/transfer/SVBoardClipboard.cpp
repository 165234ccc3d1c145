/*
 * Moves board items, text and image files between boards, the clipboard and drags. Copying writes
 * the selection as one item stream. Pasting walks a table of clipboard types in order of
 * preference: board items are read straight from their stream, while the other types are wrapped
 * as a one-entry drop map and handed to the board's DropData, so a paste and a drop share one form
 * of data. Most changes run under a token that follows one pattern: acquire it, edit, then run its
 * completion handler. Leaving early skips that last step.
 */
#include "model/boards/transfer/SVBoardClipboard.h"

#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "core/kernel/SVFourCharCode.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/display/SVClipboard.h"
#include "core/services/logs/SVErrorHandler.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/objects/SVStreamObjectMap.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/boards/SVBoardScript.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVDisplayBoardCmdDelegate.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/boards/SVListItemValues.h"
#include "model/boards/base/SVBoardTokens.h"
#include "model/boards/streams/SVListItemsStream.h"
#include "model/boards/transfer/SVListItemToText.h"
#include "model/commands/SVClipboardConversions.h"
#include "model/commands/SVInsertImageCommand.h"
#include "model/galleytext/embeds/ImageFileCheck.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/scripttext/paste/SVItemBoxData.h"

#include <algorithm>
#include <list>
#include <vector>

namespace {

namespace a = sv::attributes;
namespace pb = sv::pasteboard;

constexpr int kUndoPastedItems = 1051;
constexpr int kUndoDroppedItems = 1069;
// The vertical gap between images dropped one below the other.
constexpr int kImageGap = 10;

using IdMapObject = SVStreamObjectMap<SVUUID, SVUUID>;
using PasteItemsToken = SVSubscriberDelegateToken<SVDisplayBoard, const SVMemObject&, const IdMapObject&>;
using ListItemScrapToken = SVSubscriberDelegateToken<SVDisplayBoard, SVUUID, std::string, const SVSPScrapText&>;

// The board as its script shares it; null without a script or for a board the script does not know.
std::shared_ptr<SVDisplayBoard> SharedBoard(SVDisplayBoard& board)
{
    // The streams hold their board through a weak pointer, so they need the script's shared
    // pointer; a plain reference cannot give them one.
    SVBoardScript* script = board.GetScript();
    return script ? script->FindBoard(board.GetID()) : nullptr;
}

// The length comes from the block's size and not from a terminator, so zero bytes inside the data
// are kept.
std::string BytesOf(const SVMemObject& block)
{
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
}

// Null in three cases: the item has no content attribute, the attribute holds no scrap, or the
// scrap holds no text.
SVGalleyText* ContentText(const SVListItem& item)
{
    const SVAttributeValue<std::shared_ptr<SVSPScrapText>>* content = item.FindAttribute(a::Content);
    return content && content->GetValue() ? content->GetValue()->GetText() : nullptr;
}

void LogRefused(const std::string& what)
{
    SVErrorHandler().LogError("Board paste", what);
}

} // namespace

// The items are gathered before the clipboard is touched, and a board without a shared pointer
// leaves the old clipboard as it was. Past that check the clipboard is cleared even if nothing is
// selected.
void SVBoardClipboard::Copy(SVDisplayBoard& board)
{
    const std::shared_ptr<SVDisplayBoard> shared = SharedBoard(board);
    if (!shared)
        return;
    SVListItemsStream stream;
    stream.SetBoard(shared);
    board.CopyImp(stream);
    for (const SVUUID& id : board.GetSelectedItemIDs(true)) {
        if (std::shared_ptr<SVListItem> item = board.FindListItem(id))
            stream.GetItems().push_back(std::move(item));
    }
    SVClipboard::Clear();
    SVClipboard::PutStreamObject(pb::kItemBox, stream);
}

// The result tells Paste whether the clipboard's items were used up: false, for a missing board, a
// refused token or damaged bytes, lets it go on to the next type.
bool SVBoardClipboard::PasteItems(SVDisplayBoard& board)
{
    const std::shared_ptr<SVDisplayBoard> shared = SharedBoard(board);
    if (!shared)
        return false;
    const std::unique_ptr<SVMemObject> data = SVClipboard::GetData(pb::kItemBox);
    if (!data)
        return false;
    SVListItemsStream stream;
    stream.SetBoard(shared);
    // Made over the stream's own id map, which is still empty here; the read below fills that map,
    // so the completion handler has to come after the read.
    const IdMapObject map(stream.GetIdMap());
    try {
        // A token whose edit fails is dropped unsent as the error leaves its scope.
        PasteItemsToken token(&board, "PasteItems", sv::boards::kPublished, *data, map);
        if (!token.TryAcquire())
            return false;
        // The read runs on a second object rewound to the start, so the block given to the token
        // is not the one whose position moves.
        SVMemObject bytes(*data);
        bytes.SetPosition(0);
        SVIStream in(bytes);
        in.ReadObject(stream);
        token.RunCompletionHandler();
    } catch (const SVException& error) {
        LogRefused("The board items on the clipboard are damaged and were not pasted (" + error.GetMessage() + ").");
        return false;
    }
    return true;
}

// The first handler that returns true ends the paste. The selection is cleared before the undo
// scope opens, and the scope then stays open over whichever handlers run.
void SVBoardClipboard::Paste(SVDisplayBoard& board, const SVGenericPoint<int>& point)
{
    board.UnSelectAll();
    const SVUndoRecordingScope step(&board, kUndoPastedItems);
    // The result of DropData is ignored on purpose here: it is false for files and text even when
    // they were added, so passing it on would make the loop paste a second type as well. The point
    // serves as both start and end of the drop.
    const auto drop = [&board, &point](const SVFourCharCode& type, std::shared_ptr<SVMemObject> data) {
        board.DropData({{type.GetText(), std::move(data)}}, point, point, false);
        return true;
    };
    // The clipboard holds bare characters, but DropData reads text with ReadString. The bytes are
    // therefore rewritten as a stream string and rewound; data that has gone by now becomes an
    // empty string.
    const auto text = [&drop](const SVFourCharCode& type) {
        const std::unique_ptr<SVMemObject> data = SVClipboard::GetData(type);
        auto written = std::make_shared<SVMemObject>(256);
        SVOStream out(*written);
        out.WriteString(data ? BytesOf(*data) : std::string());
        written->SetPosition(0);
        return drop(type, std::move(written));
    };
    const auto plain = [&drop](const SVFourCharCode& type) {
        std::shared_ptr<SVMemObject> data = SVClipboard::GetData(type);
        return drop(type, std::move(data));
    };
    // The order is the preference. Rich text has to stand before script text, because its handler
    // only prepares the script text and returns false so that the loop goes on to it.
    const struct {
        const SVFourCharCode& type;
        std::function<bool(const SVFourCharCode&)> handle;
    } handlers[] = {
        {pb::kItemBox, [this, &board](const SVFourCharCode&) { return PasteItems(board); }},
        {pb::kRichText,
         [](const SVFourCharCode&) {
             // Converted to script text beside it, which the script-text handler then pastes.
             if (!SVClipboard::HasData(pb::kScrap)) {
                 // The conversion may not be installed; the loop then simply goes on to the later
                 // types, such as plain text.
                 if (const auto& convert = SVClipboardConversions::Get().richTextToScrap)
                     convert(0);
             }
             return false;
         }},
        {pb::kFileNames, plain},
        {pb::kScrap, plain},
        {pb::kScrivoraText, text},
        {pb::kPlainText, text},
    };
    // HasData is asked at each turn and not once beforehand, so script text made on the way is
    // found. With rich text alone on the clipboard, the second handler converts it, file names are
    // passed over, and the script-text handler pastes the result.
    for (const auto& handler : handlers) {
        if (SVClipboard::HasData(handler.type) && handler.handle(handler.type))
            break;
    }
}

// Asks only whether a type is present, without reading its data, so the paste may still refuse
// what was offered.
bool SVBoardClipboard::CanPaste(SVDisplayBoard&)
{
    // A list of files alone is not offered, though a paste takes it.
    for (const SVFourCharCode* type : {&pb::kItemBox, &pb::kRichText, &pb::kScrap, &pb::kScrivoraText, &pb::kPlainText}) {
        if (SVClipboard::HasData(*type))
            return true;
    }
    return false;
}

// Handles one type per drop, with files first, then board items, script text and plain text. It
// returns true only for board items, and judges that by the ids read: if three ids are read and
// the script knows two, two are handled and the result is true.
bool SVBoardClipboard::DropData(SVDisplayBoard& board, const DropMap& data, const SVGenericPoint<int>& first,
                                const SVGenericPoint<int>& second, bool sameBoard)
{
    // Null both for a type that is not in the map and for an entry whose pointer is empty, so
    // callers need one test.
    const auto found = [&data](const SVFourCharCode& type) -> const SVMemObject* {
        const auto entry = data.find(type.GetText());
        return entry == data.end() ? nullptr : entry->second.get();
    };
    // Files end the drop here even without a script. DropImages uses the script unchecked when a
    // token is refused, which is why it is tested first.
    if (const SVMemObject* names = found(pb::kFileNames)) {
        if (board.GetScript())
            DropImages(board, *names);
        return false;
    }
    if (const SVMemObject* box = found(pb::kItemBox)) {
        std::vector<SVUUID> read;
        try {
            // The whole list is read before any item is touched, so damage found late in it leaves
            // the boards unchanged.
            read = SVItemBoxData::Read(*box);
        } catch (const SVException&) {
            LogRefused("The dropped board items are damaged and were not taken.");
            return false;
        }
        // Only items the script knows are moved or taken.
        SVBoardScript* script = board.GetScript();
        std::list<SVUUID> known;
        for (const SVUUID& id : read) {
            // Within one board the item must be on that board; from another board it is enough
            // that the script has it. Without a script the list stays empty.
            if (script && (sameBoard ? board.HasItem(id) : static_cast<bool>(script->FindListItem(id))))
                known.push_back(id);
        }
        if (sameBoard)
            board.MoveItems(known, first, second);
        else
            board.AddItems(second, known);
        return !read.empty();
    }
    if (const SVMemObject* scrap = found(pb::kScrap)) {
        const SVMemObject bytes(*scrap);
        // The conversion gets the text it has to fill and returns the name of the type it came
        // from. It owns a copy of the bytes, so it does not depend on the map. A scrap that cannot
        // be read inserts nothing, but the name is still returned.
        board.AddItemsFromText(second, [bytes](SVGalleyText& content) {
            if (std::unique_ptr<SVGalleyScrapText> read = content.ReadScrap(bytes); read && read->GetText())
                content.ScrapPaste(*read, SVRangeSpec(0, 0), false, true);
            return std::string(pb::kScrap.GetText());
        });
        return false;
    }
    // Plain text wins when a drop carries both kinds. A paste is not affected, since it passes a
    // single type.
    for (const SVFourCharCode* type : {&pb::kPlainText, &pb::kScrivoraText}) {
        const SVMemObject* block = found(*type);
        if (!block)
            continue;
        std::string text;
        SVMemObject bytes(*block);
        bytes.SetPosition(0);
        SVIStream in(bytes);
        try {
            in.ReadString(text);
        } catch (const SVException&) {
            LogRefused("The dropped text is damaged and was not taken.");
            return false;
        }
        // These texts end paragraphs with a carriage return, so "a\nb" becomes "a\rb", two
        // paragraphs.
        std::replace(text.begin(), text.end(), '\n', '\r');
        const std::string name = type->GetText();
        board.AddItemsFromText(second, [text, name](SVGalleyText& content) {
            content.InsertString(text, sv::textinterface::range::SELECTION);
            return name;
        });
        return false;
    }
    return false;
}

// Makes one new beat at the point and lets the conversion fill it. The token is given the stream
// while that is still empty; board and item are set just before the completion handler, when the
// content is final.
void SVBoardClipboard::AddItemsFromText(SVDisplayBoard& board, const SVGenericPoint<int>& point,
                                        const TextConversion& conversion)
{
    SVBoardScript* script = board.GetScript();
    const std::shared_ptr<SVDisplayBoard> shared = SharedBoard(board);
    if (!script || !shared)
        return;
    SVListItemStream stream;
    std::shared_ptr<SVListItem> made;
    {
        sv::boards::PasteItemToken token(&board, "PasteItem", sv::boards::kPublished, stream);
        if (!token.TryAcquire())
            return;
        board.UnSelectAll();
        const SVUUID id = board.CreateItemAt(point, SVListItemType::Beat);
        made = id.is_nil() ? nullptr : board.FindListItem(id);
        SVGalleyText* content = made ? ContentText(*made) : nullptr;
        if (!content)
            return;
        const std::string type = conversion ? conversion(*content) : std::string();
        content->SetSelection(SVRangeSpec(0, 0), false);
        // The new item may be shown on several linked boards, so each one that is found hears
        // about the content, with the type name the conversion returned.
        for (const SVUUID& boardId : made->GetLinkedIds()) {
            const std::shared_ptr<SVDisplayBoard> shower = script->FindBoard(boardId);
            const std::shared_ptr<SVItem> shown = made->FindLinkedItem(boardId);
            if (shower && shown)
                shower->DidPasteItemContent(*shown, type);
        }
        // The steps above can end with the item gone from the board. Then the completion handler
        // is not run, and the return keeps the code below from using a null item.
        if (!board.HasItem(id)) {
            made = nullptr;
            return;
        }
        stream.SetBoard(shared);
        stream.SetListItem(made);
        token.RunCompletionHandler();
    }
    // Selecting waits until the token's scope has closed, and an item already being edited is left
    // alone.
    const std::shared_ptr<SVItem> shown = board.FindItem(made->GetID());
    if (shown && !shown->IsEditing())
        board.SelectSingleItem(made);
}

// Makes one beat per accepted image, each under its own token, stacked downwards from the last
// mouse position. The board must have a script.
void SVBoardClipboard::DropImages(SVDisplayBoard& board, const SVMemObject& names)
{
    board.UnSelectAll();
    SVGenericPoint<int> at = board.GetLastMousePoint();
    std::list<SVUUID> made;
    for (const std::string& path : sv::images::AcceptableImagePaths(names)) {
        const SVUUID id = board.CreateItemAt(at, SVListItemType::Beat);
        const std::shared_ptr<SVListItem> item = id.is_nil() ? nullptr : board.FindListItem(id);
        const auto* content = item ? item->FindAttribute(a::Content) : nullptr;
        if (!content || !content->GetValue() || !content->GetValue()->GetSharedText())
            continue;
        // Peers must hear the content before it is stored; refused, the new beat goes again.
        const SVSPScrapText& scrap = *content->GetValue();
        ListItemScrapToken token(&board, "SetListItemScrap", sv::boards::kPublished, id, a::Content.GetName(), scrap);
        if (!token.TryAcquire()) {
            board.RemoveItem(id);
            board.GetScript()->RemoveListItemFromList(board.GetID(), id);
            continue;
        }
        const SVFileSpec file(path);
        if (auto* title = item->FindAttribute(a::Title))
            title->SetValue(file.GetName());
        const std::shared_ptr<SVGalleyText> text = content->GetValue()->GetSharedText();
        // This board's item; without one the item keeps its height.
        const std::shared_ptr<SVItem> shown = board.FindItem(id);
        SVLabelSpec* label = shown ? shown->FindLabel(a::Content.GetName()) : nullptr;
        // The page rectangle is set before the image goes in, as the text height measured
        // afterwards is compared with this same frame.
        if (label)
            text->SetPageRect(label->frame);
        SVInsertImageCommand(text, file).Execute();
        if (shown) {
            SVGenericRect<int> rect = shown->GetRect();
            // The item grows by what the text needs beyond its label. With a rectangle 60 high, a
            // frame of 40 and a text height of 150, it becomes 60 + 150 - 40 = 170.
            if (label)
                rect.height += text->GetTextHeight() - label->frame.height;
            board.SetItemRect(*shown, rect, false);
            // The height is read back from the item after SetItemRect, so the next image follows
            // what the item really has: at 170 high, 180 further down with the gap.
            at.y += shown->GetRect().height + kImageGap;
        }
        made.push_back(id);
        token.RunCompletionHandler();
    }
    // One undo step is reported for all the images, after the loop; refused or skipped files are
    // not in the list.
    board.NotifyUndoStep(kUndoDroppedItems, &made);
    for (const SVUUID& id : made) {
        board.PushListItemToFront(id);
        board.SelectItem(id);
    }
}

void sv::boards::InstallBoardTransfer()
{
    // The cast gives null both when no transfer is installed and when another kind is, so either
    // case installs this one, and a second run keeps the existing object.
    if (!dynamic_cast<SVBoardClipboard*>(SVBoardTransfer::Get()))
        SVBoardTransfer::Install(std::make_unique<SVBoardClipboard>());
    SVClipboardConversions::Get().listItemPaste = sv::boards::PasteListItems;
}
