#include "ui/boards/SCBoardDrawing.h"

#include "core/graphics/SVGraphics.h"
#include "core/services/notify/SVNotificationScope.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVDisplayBoardCmdDelegate.h"
#include "model/boards/SVItem.h"
#include "ui/boards/SCBoardItemLabels.h"

#include <memory>
#include <vector>

namespace {

// Tells the board that its items are about to be drawn and, however the pass ends, that they were.
class ItemPass {
public:
    explicit ItemPass(SVDisplayBoard& board) : mBoard(board) { mBoard.WillDrawItems(); }
    ~ItemPass() { mBoard.DidDrawItems(); }
    ItemPass(const ItemPass&) = delete;
    ItemPass& operator=(const ItemPass&) = delete;

private:
    SVDisplayBoard& mBoard;
};

} // namespace

void SCDrawBoard(SVDisplayBoard& board, SVGraphics& graphics, const SVGenericRect<int>& rect,
                 const SCBoardDrawOptions& options)
{
    const SVNotificationScope held;
    board.DrawBackground(graphics, rect);
    std::vector<SVUUID> ids;
    ids.reserve(static_cast<std::size_t>(board.GetItemCount()));
    board.VisitItems([&ids](SVItemType, const SVUUID& id) { ids.push_back(id); }, 1);
    const SVDisplayBoardCmdDelegate* commands = board.GetCommandDelegate();
    const std::shared_ptr<SVDisplayDataDelegate> status = commands ? commands->GetItemStatusSource() : nullptr;
    {
        const ItemPass pass(board);
        for (const SVUUID& id : ids) {
            const std::shared_ptr<SVItem> item = board.FindItem(id);
            if (!item)
                continue;
            // A link lays itself out between its ends only when asked; its rectangle is empty until then.
            if (!item->IsLayoutValid())
                item->UpdateLayout();
            const SVGenericRect<int> itemRect = item->GetRect();
            if (!itemRect.Intersects(rect))
                continue;
            if (status)
                item->SetDelegate(status);
            if (!options.painter || !options.painter(*item, graphics, itemRect)) {
                item->Draw(graphics, itemRect);
                // Items shown through an editor draw their card only; their texts are the editor's.
                if (item->HasItemEditor())
                    SCDrawItemLabels(*item, graphics, itemRect, options.deviceScale);
            }
            item->DrawBorder(graphics, itemRect);
            board.DrawItemAdornments(graphics, id);
        }
    }
    const SVGenericRect<int>& hint = options.hintRect;
    board.Draw(graphics, hint.width > 0 && hint.height > 0 ? hint : rect);
}
