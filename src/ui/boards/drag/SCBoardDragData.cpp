/*
 * Converts between a board's selection and the data of a drag. For a drop, FirstSupportedType
 * picks the type and ReadDropData fetches its bytes; for a drag, MakeMimeData wraps what
 * MakeItemBoxPayload writes. The item-box type is named through ToMimeType both when written and
 * when looked for, so a board recognises its own drags.
 */
#include "ui/boards/drag/SCBoardDragData.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "model/boards/SVBoardScript.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVListItem.h"
#include "model/scripttext/paste/SVItemBoxData.h"
#include "platform/convert/SCImageFiles.h"
#include "platform/display/SCClipboard.h"
#include "ui/textview/drag/SCTextDragData.h"

#include <QUrl>

#include <string>

namespace {

bool OffersType(const QMimeData& data, const SVFourCharCode& type)
{
    // Any address counts as an offer, remote ones included; whether it yields data shows only in
    // ReadDropData.
    if (type == sv::pasteboard::kFileNames)
        return data.hasUrls();
    // Other programs often name plain text without its character set.
    if (type == sv::pasteboard::kPlainText && data.hasFormat(QStringLiteral("text/plain")))
        return true;
    if (type == sv::pasteboard::kRichText && data.hasFormat(QStringLiteral("application/rtf")))
        return true;
    return data.hasFormat(SCClipboard::ToMimeType(type));
}

} // namespace

const std::vector<const SVFourCharCode*>& sv::boarddrag::SupportedTypes()
{
    static const std::vector<const SVFourCharCode*> types{&sv::pasteboard::kItemBox, &sv::pasteboard::kFileNames,
                                                          &sv::pasteboard::kScrap, &sv::pasteboard::kPlainText,
                                                          &sv::pasteboard::kRichText};
    return types;
}

const SVFourCharCode* sv::boarddrag::FirstSupportedType(const QMimeData& data)
{
    // Data with both addresses and plain text gives kFileNames, since the first match ends the
    // walk.
    for (const SVFourCharCode* type : SupportedTypes())
        if (OffersType(data, *type))
            return type;
    return nullptr;
}

bool sv::boarddrag::HasImageFile(const QMimeData& data)
{
    for (const QUrl& url : data.urls())
        if (url.isLocalFile() && sv::platform::IsImageFile(url.toLocalFile()))
            return true;
    return false;
}

std::shared_ptr<SVMemObject> sv::boarddrag::ReadDropData(const SVFourCharCode& type, const QMimeData& data)
{
    std::unique_ptr<SVMemObject> block = SCClipboard::ReadData(type, data);
    // An empty block counts as no data, so callers need not handle a drop of zero bytes.
    if (!block || block->GetSize() <= 0)
        return nullptr;
    if (type != sv::pasteboard::kPlainText)
        return block;
    // The board reads dropped text as one stream string.
    std::string text(reinterpret_cast<const char*>(block->GetData()), static_cast<std::size_t>(block->GetSize()));
    auto written = std::make_shared<SVMemObject>(0, 256);
    {
        // The scope destroys the stream before the block is rewound, so no writer is left on it
        // when the position goes back to 0.
        SVOStream out(*written);
        out.WriteString(text);
    }
    written->SetPosition(0);
    return written;
}

// An id that the board's list does not hold is skipped, and a board without a script skips them
// all; the payload is still written then, with no ids in it.
std::unique_ptr<SVMemObject> sv::boarddrag::MakeItemBoxPayload(SVDisplayBoard& board)
{
    std::vector<SVUUID> ids;
    SVBoardScript* script = board.GetScript();
    for (const SVUUID& id : board.GetSelectedItemIDs(true)) {
        const std::shared_ptr<SVListItem> item = script ? script->GetListItemInList(id, board.GetID()) : nullptr;
        if (item)
            ids.push_back(item->GetID());
    }
    auto block = std::make_unique<SVMemObject>(0, 256);
    SVItemBoxData::Write(ids, *block);
    block->SetPosition(0);
    return block;
}

std::unique_ptr<QMimeData> sv::boarddrag::MakeMimeData(SVDisplayBoard& board, QWidget* source)
{
    auto data = std::make_unique<SCTextDragMimeData>(source);
    const std::unique_ptr<SVMemObject> payload = MakeItemBoxPayload(board);
    data->setData(SCClipboard::ToMimeType(sv::pasteboard::kItemBox), SCClipboard::ToByteArray(*payload));
    return data;
}
