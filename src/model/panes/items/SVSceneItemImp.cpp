/*
 * Supplies the drawing and geometry that cards and rows share. Everything starts from the
 * rectangle and top margin the derived class returns: they fix the heading line, which is divided
 * into scene number at the left, page number at the right and heading text between. Draw paints
 * the frame first because its fills would cover anything drawn earlier, then the heading line, and
 * leaves the rest to the derived class. Texts and colour are fetched from the script through
 * GetScene on each call.
 */
#include "model/panes/items/SVSceneItemImp.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVFontMetrics.h"
#include "core/graphics/SVPen.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/galleytext/graphics/SVGalleyGraphics.h"
#include "model/galleytext/text/GalleyTextRanges.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/pagination/printing/SVCardTextStyles.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"

namespace sv::sceneitem {

SVColor DarkGrey() { return SVColor(9766, 9766, 9766); }
SVColor LightGrey() { return SVColor(49344, 49344, 49344); }
SVColor CardRulePink() { return SVColor(60395, 25186, 31611); }

} // namespace sv::sceneitem

namespace {

constexpr int kLeftAlign = 0;

// Shrinks on all four sides, so width and height lose twice the amount.
SVGenericRect<int> Inset(const SVGenericRect<int>& r, int by)
{
    return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by};
}

} // namespace

SVSceneItemImp::SVSceneItemImp(int sceneIndex, SVScript* script, const SVGraphics& graphics, const SVFontSpec& font,
                               Flags flags)
    : mFlags(flags), mFont(font), mGraphics(graphics), mScript(script), mSceneIndex(sceneIndex)
{
}

// Without a script the result is a default scene, which the getters below then query.
SVScene SVSceneItemImp::GetScene() const
{
    return mScript ? mScript->GetScene(mSceneIndex) : SVScene();
}

int SVSceneItemImp::GetLineHeight(const SVFontSpec& font) const
{
    const SVFontMetrics metrics = mGraphics.GetFontMetrics(font);
    return metrics.GetAscent() + metrics.GetDescent() + metrics.GetLeading();
}

// The line is set in 15 from the left and 12 from the right: a width of 300 at x 0 gives 15 to
// 288. Its height uses the heading font, as the derived classes' layouts expect.
SVGenericRect<int> SVSceneItemImp::GetHeadingLineRect() const
{
    const SVGenericRect<int> r = GetRect();
    return {r.x + 15, r.y + GetTopMargin() + 3, r.width - 27, GetLineHeight(sv::GetSceneHeadingFontSpec(mFont, false)) + 2};
}

SVGenericRect<int> SVSceneItemImp::GetSceneNumberRect() const
{
    const SVGenericRect<int> h = GetHeadingLineRect();
    const std::string number = GetSceneNumberText();
    // Zero width lets the heading text begin at the left edge when the scene has no number.
    if (number.empty())
        return {h.x, h.y, 0, h.height};
    return {h.x, h.y, mGraphics.MeasureText(number, sv::GetSceneNumberFontSpec(mFont)).width, h.height};
}

SVGenericRect<int> SVSceneItemImp::GetPageNumberRect() const
{
    const SVGenericRect<int> h = GetHeadingLineRect();
    const int width = mGraphics.MeasureText(GetPageNumberText(), sv::GetScenePageNumberFontSpec(mFont)).width;
    // The text is set against the right edge with 5 to spare: a page number 20 wide on a line from
    // 15 to 288 gets x 263 and width 25.
    return {h.x + h.width - width - 5, h.y, width + 5, h.height};
}

// Takes what the two numbers leave. With a scene number 18 wide and the page number at 263, the
// text runs from 33 with a width of 230. Truncation uses this width, so a longer number shortens
// the heading.
SVGenericRect<int> SVSceneItemImp::GetHeadingTextRect() const
{
    const SVGenericRect<int> number = GetSceneNumberRect();
    const SVGenericRect<int> page = GetPageNumberRect();
    const int left = number.x + number.width;
    return {left, number.y, page.x - left, number.height};
}

SVColor SVSceneItemImp::GetSceneColor() const
{
    const SVColor color = GetScene().GetColor().GetColor();
    // A colour that is not valid also becomes white.
    return color == SVColor::NoColor() || !color.IsValid() ? SVColor::White() : color;
}

std::string SVSceneItemImp::GetSceneNumberText() const
{
    const std::string number = GetScene().GetSceneNumber();
    // The two blanks are measured with the number and so keep the heading away from it. An empty
    // number must stay empty, since Draw and GetSceneNumberRect test for that.
    return number.empty() ? number : number + "  ";
}

std::string SVSceneItemImp::GetPageNumberText() const
{
    return "p." + GetScene().GetPageNumberString();
}

std::string SVSceneItemImp::GetSceneTitle() const
{
    return mScript ? GetScene().GetTitle() : std::string();
}

std::string SVSceneItemImp::GetTruncatedHeading() const
{
    const std::string heading = GetScene().GetHeadingText();
    if (heading.empty())
        return heading;
    return mGraphics.TruncateText(heading, GetHeadingTextRect().width, sv::GetSceneHeadingFontSpec(mFont, false), 0);
}

// Paints from the outside in: white, then grey one unit further in, then the scene colour on top,
// which leaves the grey as a border of 2, or 4 when selected. For a selected item {0, 0, 100, 50}
// the grey fills {1, 1, 99, 49} and the colour {5, 5, 91, 41}.
void SVSceneItemImp::DrawFrame()
{
    const SVGenericRect<int> r = GetRect();
    mGraphics.DrawRect(r, SVPen(SVColor::White(), SVPen::kSolid), SVBrush(SVColor::White(), 0));
    const SVGenericRect<int> r1{r.x + 1, r.y + 1, r.width - 1, r.height - 1};
    // A selected item in a pane without focus keeps the wide border but in light grey.
    const bool dark = mFlags.isSelected && mFlags.hasFocus;
    mGraphics.FillRect(r1, dark ? sv::sceneitem::DarkGrey() : sv::sceneitem::LightGrey());
    const SVGenericRect<int> r2 = Inset(r1, mFlags.isSelected ? 4 : 2);
    // The black frame lies 2 outside the coloured area, so the fill that follows leaves it
    // visible.
    if (mFlags.framed)
        mGraphics.DrawRect({r2.x - 2, r2.y - 2, r2.width + 4, r2.height + 4}, SVPen(SVColor::Black(), SVPen::kSolid),
                           SVBrush::Transparent());
    mGraphics.FillRect(r2, GetSceneColor());
}

void SVSceneItemImp::Draw()
{
    DrawFrame();
    const std::string number = GetSceneNumberText();
    if (!number.empty())
        mGraphics.DrawTextInRect(number, GetSceneNumberRect(), kLeftAlign, sv::GetSceneNumberFontSpec(mFont), false);
    mGraphics.DrawTextInRect(GetPageNumberText(), GetPageNumberRect(), kLeftAlign,
                             sv::GetScenePageNumberFontSpec(mFont), false);
    const std::string heading = GetTruncatedHeading();
    // The test comes after truncation, so it looks at the text that would really be drawn. Items
    // other than the first selected one get no placeholder.
    if (mFlags.isFirstSelected && heading.empty())
        mGraphics.DrawTextInRect(kHeadingPlaceholder, GetHeadingTextRect(), kLeftAlign,
                                 sv::GetSceneHeadingFontSpec(mFont, true), false);
    else
        mGraphics.DrawTextInRect(heading, GetHeadingTextRect(), kLeftAlign, sv::GetSceneHeadingFontSpec(mFont, false),
                                 false);
    DrawBody();
    DrawDecoration();
}

// Used by derived classes from their DrawBody, with a rectangle they work out themselves.
void SVSceneItemImp::DrawSummary(const SVGenericRect<int>& rect)
{
    const SVAttributedString summary = GetScene().GetSummary();
    if (summary.IsEmpty()) {
        if (mFlags.isFirstSelected)
            mGraphics.DrawTextInRect(GetSummaryPlaceholder(), rect, kLeftAlign, sv::GetSceneSummaryFontSpec(mFont, true),
                                     false);
        return;
    }
    // A text object of its own for the one drawing: the summary keeps its runs on screen; on paper
    // every run takes the item's font.
    SVGalleyText text;
    // The text object gets the scene colour as its background, to match the area DrawFrame has
    // filled.
    text.SetBackgroundColor(GetSceneColor());
    text.SetAttributedText(summary);
    if (mGraphics.IsPrinting()) {
        SVFontSpec printed = mFont;
        // The printed font carries a background colour of its own, so it is set to the scene
        // colour as well.
        printed.SetBackgroundColor(GetSceneColor());
        SVFontDesc desc(printed);
        desc.SetAllValid(true);
        text.SetFontDesc(desc, sv::textinterface::range::DOCUMENT, false);
    }
    // The page starts at 0, 0 with the size of the target; the place on the card or row comes from
    // the rect passed to the drawing call.
    text.SetPageRect({0, 0, rect.width, rect.height});
    SVGalleyGraphics::DrawTextObject(mGraphics, text, rect);
}
