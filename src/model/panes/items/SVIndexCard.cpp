/*
 * Lays out and paints one scene as a card. The geometry runs downwards from the heading line: the
 * body box hangs below it and the text box sits inside the body, so a change to the heading height
 * moves both. The base class's Draw calls DrawBody and then DrawDecoration, and the options choose
 * between summary and script text for the body.
 */
#include "model/panes/items/SVIndexCard.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVPen.h"
#include "core/strings/SVCase.h"
#include "model/elements/SVElement.h"
#include "model/pagination/printing/SVCardTextStyles.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"

namespace {

constexpr std::uint64_t kCardAllCaps = 0x8000;

} // namespace

SVIndexCard::SVIndexCard(int sceneIndex, const SVGenericRect<int>& rect, SVScript* script, const SVGraphics& graphics,
                         const SVFontSpec& font, Flags flags, Options options)
    : SVSceneItemImp(sceneIndex, script, graphics, font, flags), mRect(rect), mOptions(options)
{
}

// A scene without a script gets index -1.
SVIndexCard::SVIndexCard(const SVScene& scene)
    : SVSceneItemImp(scene.GetScript() ? scene.GetScript()->FindSceneIndex(scene) : -1, scene.GetScript(), SVGraphics(),
                     sv::GetDefaultSceneItemFontSpec(), Flags{}),
      mRect{0, 0, 0, 0}
{
}

SVGenericRect<int> SVIndexCard::GetBodyRect() const
{
    const SVGenericRect<int> h = GetHeadingLineRect();
    const int top = h.y + h.height + 6;
    return {h.x, top, h.width, mRect.y + mRect.height - 12 - top};
}

SVGenericRect<int> SVIndexCard::GetSummaryTextRect() const
{
    const SVGenericRect<int> b = GetBodyRect();
    return {b.x + 3, b.y + 3, b.width - 6, b.height - 6};
}

void SVIndexCard::DrawDecoration()
{
    const SVGenericRect<int> h = GetHeadingLineRect();
    const int bottom = h.y + h.height;
    GetGraphics().DrawLine({h.x, bottom}, {h.x + h.width, bottom}, SVPen(sv::sceneitem::CardRulePink(), SVPen::kSolid));
}

void SVIndexCard::DrawBody()
{
    const SVGenericRect<int> body = GetBodyRect();
    // A card too low for one line of text shows neither text nor box.
    if (body.height < GetLineHeight(GetFont()) + 2)
        return;
    const SVGenericRect<int> text = GetSummaryTextRect();
    if (text.height != 0) {
        if (mOptions.showSceneText)
            DrawSceneText(text);
        else
            DrawSummary(text);
    }
    GetGraphics().DrawRect(body, SVPen(1, 1, sv::sceneitem::LightGrey(), SVPen::kSolid), SVBrush::Transparent());
}

void SVIndexCard::DrawSceneText(const SVGenericRect<int>& rect)
{
    SVGraphics& graphics = GetGraphics();
    SVFontSpec gapFont = sv::GetDefaultSceneItemFontSpec();
    gapFont.SetName(SVFontSpec::GetDefaultFontName());
    gapFont.SetSize(12);
    // The gap between paragraphs is half a line of a fixed 12-point default font, so it does not
    // grow with the card's own font.
    const int gap = GetLineHeight(gapFont) / 2;
    SVFontSpec plain = GetFont();
    plain.SetStyle(0);
    const int bottom = rect.y + rect.height;
    int y = rect.y;
    for (const SVSPParagraph& paragraph : GetScene()) {
        const SVElement* element = paragraph.GetElement();
        // The heading is already drawn on the heading line, so it is left out here.
        if (!element || element->GetClassType() == SVElement::kSceneHeading)
            continue;
        const int effective = element->GetEffectiveClassType();
        if (mOptions.hideOutlineParagraphs && (effective == SVElement::kOutline || effective == SVElement::kOutlineBody))
            continue;
        std::string line = paragraph.GetText();
        if (element->GetFontSpec().GetStyle() & kCardAllCaps)
            sv::ToUpper(line);
        // Each paragraph gets the height still left, so the box shrinks as y moves down.
        const SVGenericRect<int> box{rect.x, y, rect.width, bottom - y};
        graphics.DrawTextInRect(line, box, 0, plain, false);
        // With a gap of 7, a paragraph measured 28 high at y 40 puts the next one at 75.
        y += gap + graphics.MeasureTextInBox(line, plain, box).height;
        if (y > bottom)
            break;
    }
}
