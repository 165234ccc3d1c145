/*
 * Shows one outline paragraph of the script on a beat card, found by the paragraph index in the
 * list item's SceneIndex. The text is copied out of the script into the card's labels at each
 * Draw, and the background colour is read from the paragraph's run on each call. Both paths find
 * the paragraph through ParagraphRange, so an outdated index yields no range instead of a wrong
 * read.
 */
#include "model/plotwall/SVOutlineBeatItem.h"

#include "core/kernel/SVVisitorStatus.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/SVNotificationScope.h"
#include "model/boards/SVListItem.h"
#include "model/elements/SVElement.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVSPParagraph.h"
#include "model/scripttext/SVSPText.h"

#include <optional>

namespace a = sv::attributes;

namespace {

// The range of the paragraph of that index, none past the last one.
std::optional<SVGenericRange<int>> ParagraphRange(const SVSPText& text, int index)
{
    std::optional<SVGenericRange<int>> found;
    if (index < 0)
        return found;
    int at = 0;
    text.VisitParagraphRanges(0, SVGenericRange<int>(0, text.GetTextSize()), [&](const SVGenericRange<int>& range) {
        // Counts the paragraphs passed: for index 2 the first two calls continue and the third
        // stores its range and stops.
        if (at++ < index)
            return kVisitorContinue;
        found = range;
        return kVisitorStop;
    });
    return found;
}

} // namespace

SVOutlineBeatItem::SVOutlineBeatItem() : SVSceneBeatItem(SVItemType::Outline) {}

SVOutlineBeatItem::~SVOutlineBeatItem() = default;

SVColor SVOutlineBeatItem::GetBackgroundColor() const
{
    SVListItem* item = GetListItem();
    auto* script = dynamic_cast<SVScript*>(GetScript());
    const SVAttributeValue<int>* index = item ? item->FindAttribute(a::SceneIndex) : nullptr;
    // The text is tested last, after the script is known to exist, and before it is dereferenced
    // below.
    if (!script || !index || !script->GetText())
        return GetDefaultColor();
    const std::optional<SVGenericRange<int>> range = ParagraphRange(*script->GetText(), index->GetValue());
    if (!range)
        return GetDefaultColor();
    const SVSPParagraph paragraph(*script, range->start);
    const SVSPParagraphRun* run = paragraph.GetParagraphRun();
    // A run without a usable colour of its own falls back to the card default.
    if (!run || !run->GetColor().IsValid() || run->GetColor() == SVColor::NoColor())
        return GetDefaultColor();
    return run->GetColor();
}

void SVOutlineBeatItem::Draw(SVGraphics& graphics, const SVGenericRect<int>& rect)
{
    SVListItem* item = GetListItem();
    auto* script = dynamic_cast<SVScript*>(GetScript());
    if (!item || !GetBoard() || !script || !script->GetText())
        return;
    UpdateLayout();
    // Lives until Draw returns, so it spans the copying and the drawing below.
    const SVNotificationScope quiet;
    const SVSPText& text = *script->GetText();
    const SVAttributeValue<int>* index = item->FindAttribute(a::SceneIndex);
    // An index past the paragraphs (stale, or read from a file) draws the fill only.
    if (const std::optional<SVGenericRange<int>> range = ParagraphRange(text, index ? index->GetValue() : -1)) {
        CopyIntoContent(text, *range, true);
        text.VisitParagraphRanges(0, SVGenericRange<int>(range->end, text.GetTextSize()),
                                  [this, &text, script, &range](const SVGenericRange<int>& next) {
                                      // Passes over the shown paragraph should the visit report it
                                      // again, so that it cannot become its own summary.
                                      if (next.start <= range->start)
                                          return kVisitorContinue;
                                      const SVElement* element = SVSPParagraph(*script, next.start).GetElement();
                                      // A following paragraph without an element, or at outline
                                      // level 0 or 1, is copied; level 2 or deeper is not. The
                                      // visit stops after this one in either case.
                                      if (!element || element->GetOutlineLevel() <= 1)
                                          CopyIntoSummary(text, next);
                                      return kVisitorStop;
                                  });
    }
    // The qualified call goes straight to SVItem, so a Draw of SVSceneBeatItem would not run here.
    SVItem::Draw(graphics, rect);
}
