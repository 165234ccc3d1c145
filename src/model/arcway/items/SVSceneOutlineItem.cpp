/*
 * Draws the card of one scene and keeps the list item's copy of the heading and colour in step
 * with the script. Layout, drawing and the action text each start from the card's script index,
 * ask the script for the scene, and give up when either is missing. Draw runs UpdateLayout first,
 * which does its work only while the layout is marked invalid; SetRect clears that mark, so the
 * next layout copies again. The texts Draw shows are read from the scene itself, not from the
 * copied content.
 */
#include "model/arcway/items/SVSceneOutlineItem.h"

#include "core/graphics/SVGraphics.h"
#include "core/strings/SVCase.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVListItem.h"
#include "model/elements/SVElement.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVSPParagraph.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>

namespace a = sv::attributes;

const SVColor SVSceneOutlineItem::kSelectedBorder(25443, 42919, 61423);
const SVColor SVSceneOutlineItem::kPageTextColor(53, 88, 95);

namespace {

SVFontSpec CardFont(std::int32_t style, const SVColor& colour)
{
    return SVFontSpec("Arial", 12, style, colour, SVColor(65535, 65535, 65535), 0, 0, 0, 0, 0, 0, 0, "");
}

// Null when the item has no script or one that is not an SVScript, so callers test the result
// before using it.
SVScript* ScriptOf(const SVItem& item)
{
    return dynamic_cast<SVScript*>(item.GetScript());
}

} // namespace

SVSceneOutlineItem::SVSceneOutlineItem(SVItemType type) : SVOutlineEditorItem(type) {}

SVColor SVSceneOutlineItem::GetBorderColor() const
{
    return IsSelected() ? kSelectedBorder : SVColor(0, 0, 0);
}

// kMinHeight is 2 * 22 + 30 = 74, so a rectangle 40 high is stored 74 high and one 90 high is
// kept. The caller's rectangle is not changed; the returned one is what counts.
const SVGenericRect<int>& SVSceneOutlineItem::SetRect(const SVGenericRect<int>& rect)
{
    SVGenericRect<int> raised = rect;
    raised.height = std::max(raised.height, kMinHeight);
    InvalidateLayout();
    return SVDisplayData::SetRect(raised);
}

// Without a list item, a "Content" holder or a copy to put there, the old content stays as it was.
void SVSceneOutlineItem::CopyIntoContent(const SVSPText& text, const SVGenericRange<int>& range)
{
    SVListItem* item = GetListItem();
    SVAttributeValue<std::shared_ptr<SVSPScrapText>>* content = item ? item->FindAttribute(a::Content) : nullptr;
    if (!content)
        return;
    std::shared_ptr<SVGalleyText> copy = text.CreateTextFromRange(SVRangeSpec(range), false);
    if (!copy)
        return;
    auto scrap = std::make_shared<SVSPScrapText>();
    scrap->SetText(std::move(copy));
    // Written in place: the card's copy is no edit of the document.
    content->value = std::move(scrap);
}

void SVSceneOutlineItem::UpdateLayout()
{
    if (IsLayoutValid())
        return;
    SVScript* script = ScriptOf(*this);
    // These exits leave the layout invalid, so a later call tries again. A stale scene list is
    // refused because the index could then stand for another scene.
    if (!script || script->IsSceneListStale() || GetScriptIndex() == -1 || !script->GetText())
        return;
    const SVScene scene = script->GetScene(GetScriptIndex());
    if (!scene.IsValid())
        return;
    // Stays open to the end of the function and so covers both writes below.
    const SVNotificationScope quiet;
    CopyIntoContent(*script->GetText(), scene.GetHeadingParagraphRange());
    if (SVListItem* item = GetListItem())
        if (SVAttributeValue<SVColor>* colour = item->FindAttribute(a::Color))
            colour->value = scene.GetColor().GetColor();
    // Marked last, once the scene was found. A list item without a "Color" attribute is no
    // obstacle: the colour is skipped and the layout still counts as done.
    SetLayoutValid();
}

std::string SVSceneOutlineItem::GetActionText() const
{
    SVScript* script = ScriptOf(*this);
    if (!script || GetScriptIndex() < 0)
        return {};
    const SVScene scene = script->GetScene(GetScriptIndex());
    if (!scene.IsValid())
        return {};
    // The search ends at the first action paragraph even when its text is empty; a later one is
    // never used instead.
    for (const SVSPParagraph& paragraph : scene) {
        if (paragraph.GetClassType() != SVElement::kAction)
            continue;
        std::string shown = paragraph.GetText();
        const SVElement* element = paragraph.GetElement();
        // The style is a set of bits, so capitals are found beside bold or italic. Only the
        // returned copy is upper-cased; the script keeps its own spelling.
        if (element && (element->GetFontSpec().GetStyle() & SVFontSpec::kAllCaps) != 0)
            sv::ToUpper(shown);
        return shown;
    }
    return {};
}

void SVSceneOutlineItem::Draw(SVGraphics& graphics, const SVGenericRect<int>& rect)
{
    SVScript* script = ScriptOf(*this);
    if (!GetBoard() || !script || !script->GetText() || GetScriptIndex() < 0)
        return;
    const SVScene scene = script->GetScene(GetScriptIndex());
    if (!scene.IsValid())
        return;
    UpdateLayout();
    const int h = kLineHeight;
    const int width = rect.width;
    const SVFontSpec heading = CardFont(SVFontSpec::kBold, SVColor(0, 0, 0));
    const SVFontSpec goal = CardFont(SVFontSpec::kItalic, kPageTextColor);
    const SVFontSpec page = CardFont(SVFontSpec::kBold, kPageTextColor);
    const SVFontSpec action = CardFont(0, SVColor(0, 0, 0));
    const std::string goalText = scene.GetGoalText();
    const std::string pageText = "p." + scene.GetPageNumberString();
    // The right-hand texts are measured first because the heading gets what they leave. With a
    // width of 300, a goal 40 wide and a page text 30 wide, the heading runs from 10 to 200, the
    // goal from 210 to 250 and the page from 260 to 290. Without a goal gw is 0 and the heading
    // runs to 240.
    const int gw = goalText.empty() ? 0 : graphics.MeasureText(goalText, goal).width;
    const int pw = graphics.MeasureText(pageText, page).width;
    graphics.FillRect(rect, GetBackgroundColor());
    graphics.DrawTextInRect(scene.GetHeadingText(), {10, 10, width - (gw + pw) - 40, h}, 0, heading, true);
    if (!goalText.empty())
        graphics.DrawTextInRect(goalText, {width - (gw + pw) - 20, 10, gw, h}, 2, goal, false);
    graphics.DrawTextInRect(pageText, {width - pw - 10, 10, pw, h}, 2, page, false);
    // The second line starts at 22 + 20 = 42 and ends at 64, which leaves 10 below it on a card of
    // the minimum height of 74.
    const std::string line = GetActionText();
    if (!line.empty())
        graphics.DrawTextInRect(line, {10, h + 20, width - 20, h}, 0, action, true);
}
