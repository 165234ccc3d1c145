#include "model/arcway/items/SVArcwaySceneItem.h"

#include "core/graphics/SVGraphics.h"
#include "model/arcway/items/SVAntialiasOff.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVListItem.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>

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
    const std::string label = GetCardText();
    if (label.empty())
        return;
    const SVFontSpec font(SVFontSpec::kScriptFontName, 10, 0, colour.GetContrastColor(), SVColor::NoColor(), 0, 0, 0, 0,
                          0, 0, 0, "");
    const SVGenericRect<int> box{content.x + 5, content.y, content.width - 10, content.height};
    if (box.width < graphics.MeasureText("W", font).width)
        return;
    const auto size = graphics.MeasureText(label, font);
    const int width = std::min(box.width, size.width);
    const int height = std::min(box.height, size.height);
    const int left = box.x + box.width / 2 - width / 2;
    // Widened to the box's left edge, kept inside the box.
    SVGenericRect<int> place{box.x, box.y + 1, left + width - box.x, height};
    place.width = std::min(place.width, box.Right() - place.x);
    place.height = std::min(place.height, box.Bottom() - place.y);
    if (place.width > 0 && place.height > 0)
        graphics.DrawTextInRect(label, place, 0, font, false);
}

std::string SVArcwaySceneItem::GetCardText() const
{
    SVListItem* item = GetListItem();
    const std::shared_ptr<SVDisplayBoard> board = GetBoard();
    auto* script = board ? dynamic_cast<SVScript*>(board->GetScript()) : nullptr;
    const SVAttributeValue<int>* index = item ? item->FindAttribute(sv::attributes::SceneIndex) : nullptr;
    if (!script || !script->GetText() || !index || index->GetValue() < 0)
        return {};
    SVSPText& text = *script->GetText();
    if (GetItemType() == SVItemType::Outline) {
        // The offset of the outline paragraph, checked against the text as it is now.
        const int offset = index->GetValue();
        if (offset > text.GetTextSize())
            return {};
        const SVGenericRange<int> paragraph = text.GetParagraphRange(offset);
        std::string shown = text.GetText(SVRangeSpec(paragraph.start, paragraph.end), 0, 0, 0, 0);
        while (!shown.empty() && (shown.back() == '\r' || shown.back() == '\n'))
            shown.pop_back();
        return shown;
    }
    if (index->GetValue() >= script->GetSceneCount())
        return {};
    return script->GetScene(index->GetValue()).GetHeadingText();
}
