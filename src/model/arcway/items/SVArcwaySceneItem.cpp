/*
 * Lays out and paints the script lane's read-only cards, and finds the action text that precedes
 * the first scene. Draw works in layers: the background colour, the tint if a page mark falls on
 * the card, then a one-font label taken from the list item's content. The mark positions and width
 * have to be set beforehand, since IsMarked works from them alone. A new rectangle invalidates the
 * layout, which the next Draw asks to be made again.
 */
#include "model/arcway/items/SVArcwaySceneItem.h"

#include "core/graphics/SVGraphics.h"
#include "model/arcway/items/SVAntialiasOff.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scrap/SVSPScrapText.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVListItem.h"
#include "model/elements/SVElement.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVSPParagraph.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>

#include <cmath>

const SVColor SVArcwaySceneItem::kTint(52000, 52000, 52000);

SVArcwaySceneItem::SVArcwaySceneItem(SVItemType type) : SVSceneOutlineItem(type) {}

SVGenericRect<int> SVArcwaySceneItem::GetContentRect(const SVGenericRect<int>& rect) const
{
    // The position comes from the rectangle passed in, the size from the stored one. One unit is
    // left free above and below: a stored height of 40 gives 38, starting at y + 1.
    return {rect.x, rect.y + 1, GetRect().width, GetRect().height - 2};
}

const SVGenericRect<int>& SVArcwaySceneItem::SetRect(const SVGenericRect<int>& rect)
{
    InvalidateLayout();
    StoreRect(rect);
    // Told after the rectangle is stored, so the board finds the new position when it asks the
    // item.
    if (const std::shared_ptr<SVDisplayBoard> board = GetBoard())
        board->DidMoveItem(*this);
    return GetRect();
}

SVGenericRect<int> SVArcwaySceneItem::GetPreferredRect() const
{
    return {0, 0, 240, 3 + 3 + 3 + GetLinesHeight(1) + GetLinesHeight(3)};
}

SVGenericRange<int> SVArcwaySceneItem::GetLeadingActionRange() const
{
    auto* script = dynamic_cast<SVScript*>(GetScript());
    const SVSPText* text = script ? script->GetText() : nullptr;
    if (!text)
        return {};
    // The clamp keeps the walk inside the text even if the scene start lies beyond its end.
    const int end = script->GetSceneCount() > 0 ? std::clamp(script->GetSceneStart(0), 0, text->GetTextSize())
                                                : text->GetTextSize();
    for (int at = 0; at < end;) {
        const SVSPParagraph paragraph(*script, at);
        if (paragraph.IsEnd())
            break;
        const SVElement::ClassType type = paragraph.GetClassType();
        if (type == SVElement::kSceneHeading)
            break;
        const SVGenericRange<int> range = paragraph.GetRange();
        if (type == SVElement::kAction)
            return range;
        // A paragraph that does not reach past the current offset would make the loop run for
        // ever. Normally the walk steps from end to start: with a first paragraph 0 to 10 and an
        // Action 10 to 40, it moves to 10 and returns the second.
        if (range.end <= at)
            break;
        at = range.end;
    }
    return {};
}

bool SVArcwaySceneItem::IsMarked(const SVGenericRect<int>& content) const
{
    int left = 0;
    int right = 0;
    bool any = false;
    for (const double position : mMarkPositions) {
        if (position < content.x)
            continue;
        // Stopping at the first mark beyond the right edge relies on the positions being in
        // ascending order; a smaller one after it would be missed.
        if (position > content.x + content.width)
            break;
        // Position and width are rounded up separately: a mark at 120.4 with width 2.5 spans 121
        // to 124. With width 0 both ends are 121, so the final test does not count it.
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
    // Without a script not even the background is painted.
    if (!board || !board->GetScript())
        return;
    UpdateLayout();
    const SVAntialiasOff plain(graphics);
    const SVGenericRect<int> content = GetContentRect(rect);
    const SVColor colour = GetBackgroundColor();
    graphics.FillRect(content, colour);
    // The tint covers the whole content, not just the strip below the mark.
    if (IsMarked(content))
        graphics.FillRect(content, colour.Multiply(kTint));
    SVListItem* item = GetListItem();
    const SVAttributeValue<int>* index = item ? item->FindAttribute(sv::attributes::SceneIndex) : nullptr;
    const SVAttributeValue<std::shared_ptr<SVSPScrapText>>* held =
        item ? item->FindAttribute(sv::attributes::Content) : nullptr;
    // A card without a valid scene index or without content stays a plain coloured block.
    if (!index || index->GetValue() < 0 || !held || !held->GetValue() || !held->GetValue()->GetText())
        return;
    const SVGalleyText& text = *held->GetValue()->GetText();
    const SVAttributedString shown = text.GetAttributedString(SVRangeSpec(0, text.GetTextSize()), 0);
    std::string label = shown.GetText();
    // Paragraph marks at the end would otherwise be measured and drawn with the label; breaks
    // further inside are kept.
    while (!label.empty() && (label.back() == '\r' || label.back() == '\n'))
        label.pop_back();
    SVFontDesc font;
    font.SetName(SVFontSpec::kScriptFontName);
    // The first run's font serves the whole label, so later changes of style within the heading
    // are not shown. The size is then set to 10 whatever the run says.
    if (!shown.GetRuns().empty())
        font = shown.GetRuns().front().desc;
    font.SetSize(10);
    // A text colour set in the run wins; the contrast colour is taken from the background before
    // tinting.
    if (!font.IsTextColorValid())
        font.SetTextColor(colour.GetContrastColor());
    // The run's own background is dropped so that the card's colour shows behind the letters.
    font.SetBackgroundColor(SVColor::NoColor());
    font.SetBackgroundColorValid(false);
    const SVGenericRect<int> box{content.x + 5, content.y, content.width - 10, content.height};
    if (box.width < graphics.MeasureText("W", font).width)
        return;
    const auto size = graphics.MeasureText(label, font);
    const int width = std::min(box.width, size.width);
    const int height = std::min(box.height, size.height);
    // For a box 200 wide and a label 80 wide, left is 60 units into the box, and the place below
    // becomes 60 + 80 = 140 wide.
    const int left = box.x + box.width / 2 - width / 2;
    // Widened to the box's left edge, kept inside the box.
    SVGenericRect<int> place{box.x, box.y + 1, left + width - box.x, height};
    place.width = std::min(place.width, box.Right() - place.x);
    place.height = std::min(place.height, box.Bottom() - place.y);
    if (place.width > 0 && place.height > 0 && !label.empty())
        graphics.DrawTextInRect(label, place, 0, font, false);
}

std::string SVArcwaySceneItem::GetCardText() const
{
    SVListItem* item = GetListItem();
    const SVAttributeValue<int>* index = item ? item->FindAttribute(sv::attributes::SceneIndex) : nullptr;
    const SVAttributeValue<std::shared_ptr<SVSPScrapText>>* content =
        item ? item->FindAttribute(sv::attributes::Content) : nullptr;
    // The same conditions as in Draw, so a card that cannot have a label there gives an empty text
    // here.
    if (!index || index->GetValue() < 0 || !content || !content->GetValue() || !content->GetValue()->GetText())
        return {};
    const SVGalleyText& text = *content->GetValue()->GetText();
    std::string shown = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    while (!shown.empty() && (shown.back() == '\r' || shown.back() == '\n'))
        shown.pop_back();
    return shown;
}
