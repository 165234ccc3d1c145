/*
 * Lays out and paints one scene as a row of stacked lines. Each rectangle starts where the one
 * before it ends, in the order heading, action, title, summary, and a hidden line has height 0, so
 * the lines below it move up. GetRowHeight adds up the same heights separately, so a change to a
 * line's height must be made there and in its rectangle.
 */
#include "model/panes/items/SVOutlineRow.h"

#include "core/strings/SVCase.h"
#include "model/elements/SVElement.h"
#include "model/pagination/printing/SVCardTextStyles.h"
#include "model/script/scenes/SVScene.h"

namespace {

constexpr std::uint64_t kRowAllCaps = 0x8000;

} // namespace

// The flags are copied one by one to force framed to false: a row has no black frame, whatever the
// caller passes.
SVOutlineRow::SVOutlineRow(int sceneIndex, int width, SVScript* script, const SVGraphics& graphics,
                           const SVFontSpec& font, Flags flags, Lines lines, int top, int left)
    : SVSceneItemImp(sceneIndex, script, graphics, font, {flags.hasFocus, flags.isSelected, flags.isFirstSelected, false}),
      mLines(lines),
      mWidth(width),
      mTop(top),
      mLeft(left)
{
}

// Measuring and drawing the action line both use this style-free font, so its height fits its
// text.
SVFontSpec SVOutlineRow::PlainFont() const
{
    SVFontSpec plain = GetFont();
    plain.SetStyle(0);
    return plain;
}

// With four lines of 14 the height is 4 * 16 + 3 + 3 + 6 = 76. The heading starts 6 below the top,
// so the lines end at 70 and 6 remain below them.
int SVOutlineRow::GetRowHeight() const
{
    const SVFontSpec& font = GetFont();
    const int heading = GetLineHeight(sv::GetSceneHeadingFontSpec(font, false)) + 2;
    const int action = mLines.showAction ? GetLineHeight(PlainFont()) + 2 : 0;
    const int title = mLines.showTitle ? GetLineHeight(sv::GetSceneTitleFontSpec(font, false)) + 2 : 0;
    const int summary = mLines.showSummary ? GetLineHeight(sv::GetSceneSummaryFontSpec(font, false)) + 2 : 0;
    return heading + action + title + summary + GetTopMargin() + GetBottomMargin() + 6;
}

SVGenericRect<int> SVOutlineRow::GetRect() const
{
    return {mLeft, mTop, mWidth, GetRowHeight()};
}

// A hidden action line still returns a position, the lower edge of the heading, because the title
// is placed from it.
SVGenericRect<int> SVOutlineRow::GetActionRect() const
{
    const SVGenericRect<int> h = GetHeadingLineRect();
    return {h.x, h.y + h.height, h.width, mLines.showAction ? GetLineHeight(PlainFont()) + 2 : 0};
}

SVGenericRect<int> SVOutlineRow::GetTitleRect() const
{
    const SVGenericRect<int> a = GetActionRect();
    return {a.x, a.y + a.height, a.width,
            mLines.showTitle ? GetLineHeight(sv::GetSceneTitleFontSpec(GetFont(), false)) + 2 : 0};
}

SVGenericRect<int> SVOutlineRow::GetSummaryTextRect() const
{
    const SVGenericRect<int> t = GetTitleRect();
    return {t.x, t.y + t.height, t.width,
            mLines.showSummary ? GetLineHeight(sv::GetSceneSummaryFontSpec(GetFont(), false)) + 2 : 0};
}

std::string SVOutlineRow::GetActionText() const
{
    return ActionTextOf(GetScene());
}

// The search stops at the first Action paragraph even if its text is empty. An invalid scene, or
// one without such a paragraph, gives an empty string.
std::string SVOutlineRow::ActionTextOf(const SVScene& scene)
{
    if (!scene.IsValid())
        return {};
    for (const SVSPParagraph& paragraph : scene) {
        const SVElement* element = paragraph.GetElement();
        if (!element || element->GetClassType() != SVElement::kAction)
            continue;
        std::string text = paragraph.GetText();
        // Capitals are a style of the element, not part of the stored text, so they are applied to
        // the copy.
        if (element->GetFontSpec().GetStyle() & kRowAllCaps)
            sv::ToUpper(text);
        return text;
    }
    return {};
}

void SVOutlineRow::DrawBody()
{
    SVGraphics& graphics = GetGraphics();
    if (mLines.showTitle) {
        const SVGenericRect<int> rect = GetTitleRect();
        const SVFontSpec font = sv::GetSceneTitleFontSpec(GetFont(), false);
        const std::string title = graphics.TruncateText(GetSceneTitle(), rect.width, font, 0);
        // The placeholder shows on the first selected row only; other untitled rows keep a blank
        // line of the same height.
        if (GetFlags().isFirstSelected && title.empty())
            graphics.DrawTextInRect(kTitlePlaceholder, rect, 0, sv::GetSceneTitleFontSpec(GetFont(), true), false);
        else
            graphics.DrawTextInRect(title, rect, 0, font, false);
    }
    if (mLines.showSummary)
        DrawSummary(GetSummaryTextRect());
    if (mLines.showAction)
        graphics.DrawTextInRect(GetActionText(), GetActionRect(), 0, PlainFont(), false);
}
