#include "model/arcway/items/SVArcwaySceneItem.h"

#include "core/graphics/SVGraphics.h"
#include "model/arcway/items/SVAntialiasOff.h"
#include "model/boards/SVDisplayBoard.h"

#include <cmath>

const SVColor SVArcwaySceneItem::kTint(52000, 52000, 52000);

SVArcwaySceneItem::SVArcwaySceneItem(SVItemType type) : SVOutlineEditorItem(type) {}

SVGenericRect<int> SVArcwaySceneItem::GetContentRect(const SVGenericRect<int>& rect) const
{
    return {rect.x, rect.y + 1, GetRect().width, GetRect().height - 2};
}

const SVGenericRect<int>& SVArcwaySceneItem::SetRect(const SVGenericRect<int>& rect)
{
    InvalidateLayout();
    StoreRect(rect);
    if (const std::shared_ptr<SVDisplayBoard> board = GetBoard())
        board->DidMoveItem(*this);
    return GetRect();
}

bool SVArcwaySceneItem::IsMarked(const SVGenericRect<int>& content) const
{
    int left = 0;
    int right = 0;
    bool any = false;
    for (const double position : mMarkPositions) {
        if (position < content.x)
            continue;
        if (position > content.x + content.width)
            break;
        const int x = static_cast<int>(std::ceil(position));
        const int end = x + static_cast<int>(std::ceil(mMarkWidth));
        left = any ? std::min(left, x) : x;
        right = any ? std::max(right, end) : end;
        any = true;
    }
    return any && right > left && content.height > 0;
}

void SVArcwaySceneItem::Draw(SVGraphics& graphics, const SVGenericRect<int>& rect)
{
    const std::shared_ptr<SVDisplayBoard> board = GetBoard();
    if (!board || !board->GetScript())
        return;
    UpdateLayout();
    const SVAntialiasOff plain(graphics);
    const SVGenericRect<int> content = GetContentRect(rect);
    const SVColor colour = GetBackgroundColor();
    graphics.FillRect(content, colour);
    if (IsMarked(content))
        graphics.FillRect(content, colour.Multiply(kTint));
}
