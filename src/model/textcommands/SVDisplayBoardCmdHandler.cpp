/*
 * Serves the Arcway's zoom commands and sends its beats to the script text. Zooming maps a command
 * id to a level through one table, which the validation uses as well. Sending sorts the beats into
 * a map, writes them to a memory block as a list-items stream and lets the paste command read that
 * block at the selection, between a start and an end notification.
 */
#include "model/textcommands/SVDisplayBoardCmdHandler.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/services/commands/SVCommand.h"
#include "core/services/app/SVCollabSendHold.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/display/SVDisplayPane.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVListItem.h"
#include "model/boards/streams/SVListItemStream.h"
#include "model/boards/streams/SVListItemsStream.h"
#include "model/commands/SVPasteCommand.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

int SVDisplayBoardCmdHandler::ArcwayZoomForCommand(int id)
{
    constexpr int kLevels[] = {25, 50, 100, 200, 300, 400};
    // The check keeps the index inside the table: 13132 gives index 2 and so 100, while 13136
    // gives 0, which ChangeArcwayZoom takes as no level.
    if (id < kFirstZoomCommand || id > kLastZoomCommand)
        return 0;
    return kLevels[id - kFirstZoomCommand];
}

void SVDisplayBoardCmdHandler::ChangeArcwayZoom(int id)
{
    const int level = ArcwayZoomForCommand(id);
    if (mBoard && level > 0)
        mBoard->SetZoomLevel(level);
}

bool SVDisplayBoardCmdHandler::UpdateArcwayZoomCommand(SVCommandUIObjectImp* ui)
{
    const auto& prefs = SVAppPrefs::GetInstance();
    // The holder is tested before it is used, so without preferences the item is disabled just as
    // it is without a board.
    const bool shown = mBoard && prefs && prefs->GetShowArcway();
    const bool on = shown && mBoard->GetZoomLevel() == ArcwayZoomForCommand(ui->GetCommandID());
    ui->SetEnabled(shown);
    ui->SetState(on ? 1 : 0);
    return on;
}

void SVDisplayBoardCmdHandler::SendArcwayToScript()
{
    // A missing board, script or text ends the command here, before a notification is posted or an
    // undo step is opened.
    auto* script = mBoard ? dynamic_cast<SVScript*>(mBoard->GetScript()) : nullptr;
    SVSPText* text = script ? script->GetText() : nullptr;
    if (!text)
        return;
    // By page position in eighths, then level; equal keys keep the board's order.
    std::multimap<std::pair<long, int>, std::shared_ptr<SVListItem>> ordered;
    mBoard->VisitItems(
        [&](SVItemType type, const SVUUID& id) {
            if (type != SVItemType::Beat)
                return;
            const std::shared_ptr<SVListItem> item = script->FindListItem(id);
            if (!item)
                return;
            const SVAttributeValue<double>* goal = item->FindAttribute(sv::attributes::PageGoal);
            const SVAttributeValue<int>* level = item->FindAttribute(sv::attributes::Level);
            double pages = goal ? goal->GetValue() : 0.0;
            // The finite test comes first because a NaN would pass through the clamp and has no
            // defined conversion to long. An infinite goal becomes 0 as well, not the largest
            // page.
            pages = std::isfinite(pages) ? std::clamp(pages, 0.0, SVListItem::kMaxPages) : 0.0;
            // The fraction is dropped before the scaling: goals of 12.25 and 12.75 both give 96,
            // and the level then decides between them.
            const long page = static_cast<long>(std::trunc(pages)) * 8;
            ordered.emplace(std::make_pair(page, level ? level->GetValue() : 0), item);
        },
        0);
    SVListItemsStream stream({SVListItemsStream::ItemCount, SVListItemsStream::Items, SVListItemsStream::Post},
                             [](const std::shared_ptr<SVListItem>& item) {
                                 auto one = std::make_shared<SVListItemStream>();
                                 one->SetListItem(item);
                                 return one;
                             });
    stream.SetBoard(mBoard);
    // The stream writes its last item first, and the paste puts the items in the order written:
    // handed over last first, they reach the text in page order.
    for (auto entry = ordered.rbegin(); entry != ordered.rend(); ++entry)
        stream.GetItems().push_back(entry->second);
    SVMemObject block(256);
    {
        // The inner scope ends the output stream before the paste reads the block.
        SVOStream out(block);
        out.WriteObject(stream);
    }
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.PostNotification("Start Send Outline To Script");
    {
        // Made before the undo step and so released after it: the step has ended by the time
        // outgoing packets may leave again.
        const SVCollabSendHold hold;
        const SVUndoRecordingScope step(text, kSendUndoStep);
        SVPasteCommand paste(text);
        paste.PasteListItems(block, SVRangeSpec(text->GetSelectionRange()));
        // Posted while the hold and the undo step are still open.
        centre.PostNotification("End Send Outline To Script");
        if (const SVDisplayMgr::Holder& displays = SVDisplayMgr::GetInstance())
            if (SVDisplayPane* pane = displays->GetActivePane())
                pane->Refresh();
        text->InvalidateDisplay();
    }
}
