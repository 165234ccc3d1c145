// A double click on the Arcway, and the script view it moves.

#include "model/arcway/SVArcwayDisplayBoard.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/kernel/SVVisitorStatus.h"
#include "core/services/events/SVEvent.h"
#include "model/arcway/SVArcwayCommandHandler.h"
#include "model/arcway/SVArcwayItemValues.h"
#include "model/arcway/SVArcwayPaneNavigation.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/elements/SVElement.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVPaneNavigator.h"

#include <algorithm>
#include <list>

namespace a = sv::attributes;

namespace {

// The number means different things by card: a scene card holds its scene index, an outline card a
// text offset. A missing attribute and a stored -1 both come back as -1, so callers test only for
// a negative value.
int NavIndexOf(const SVListItem& item)
{
    const SVAttributeValue<int>* index = item.FindAttribute(a::SceneIndex);
    return index ? index->GetValue() : -1;
}

// The start of the first outline paragraph of the text whose paragraph id is one of the ids;
// -1 for none.
int NavFirstOutlineParagraphOf(SVSPText& text, const std::list<SVUUID>& ids)
{
    SVSPParagraphDataMgr* manager = text.GetScriptParagraphDataMgr();
    // With no ids nothing can match, so the walk over the whole text is spared.
    if (!manager || ids.empty())
        return -1;
    int found = -1;
    text.VisitElementParagraphs(SV::kForward, {0, text.GetTextSize()},
                                [&](const SVGenericRange<int>& paragraph, SVElement::ClassType type, const SVElement&) {
                                    if (type != SVElement::kOutline)
                                        return kVisitorContinue;
                                    const SVSPParagraphRun* run = manager->FindRunAt(paragraph.start);
                                    // The match is tested paragraph by paragraph, so the earliest
                                    // match in the text wins, whatever the order of the ids.
                                    if (!run || std::find(ids.begin(), ids.end(), run->GetParagraphId(text)) == ids.end())
                                        return kVisitorContinue;
                                    found = paragraph.start;
                                    return kVisitorStop;
                                });
    return found;
}

} // namespace

void SVArcwayDisplayBoard::MouseDoubleClick(const SVMouseEvent& event, const std::shared_ptr<SVListItem>& item)
{
    if (!item) {
        // A click that hits no item does something only inside the script band, where it runs the
        // target length command.
        if (sv::arcwayitems::Holds(GetScriptBandRect(), event.GetLocation()))
            HandleCommand(SVArcwayCommandHandler::kTargetLength, event.GetLocation());
        return;
    }
    const std::shared_ptr<SVItem> shown = item->FindLinkedItem(GetID());
    // The card shown on this board decides what the click does. Without one, the type is derived
    // from the list item.
    const SVItemType type = shown ? shown->GetItemType() : GetItemTypeOf(item->GetType());
    SVScript* script = GetArcwayScript();
    SVSPText* text = script ? script->GetText() : nullptr;
    switch (type) {
    case SVItemType::Outline: {
        // The card's index is its paragraph's offset, which an edit since the last layout may
        // have left past the text.
        const int offset = NavIndexOf(*item);
        // An offset equal to the text size passes, as a caret can stand after the last character:
        // with 500 characters, 500 moves the view and 501 does nothing.
        if (text && offset >= 0 && offset <= text->GetTextSize())
            NavigateScriptToRange({offset, offset, false});
        break;
    }
    case SVItemType::Proxy: {
        // The paragraph ids are read from the item that the proxy stands for, or from the proxy's
        // own item when it has no principal.
        const std::shared_ptr<SVListItem> principal = item->GetPrincipal() ? item->GetPrincipal() : item;
        const SVAttributeValue<std::list<SVUUID>>* paragraphs = principal->FindAttribute(a::Paragraphs);
        if (!text || !paragraphs)
            break;
        if (const int start = NavFirstOutlineParagraphOf(*text, paragraphs->GetValue()); start >= 0)
            NavigateScriptToRange({start, start, false});
        break;
    }
    case SVItemType::Scene:
        // A card with index -1 belongs to no scene, so a click on it leaves the script view where
        // it is.
        if (const int index = NavIndexOf(*item); index >= 0)
            NavigateScriptToScene(index);
        break;
    case SVItemType::Beat:
    case SVItemType::StructurePoint: HandleCommand(SVArcwayCommandHandler::kShow, event.GetLocation()); break;
    default: break;
    }
}

void SVArcwayDisplayBoard::NavigateScriptToScene(int sceneIndex)
{
    // Here -1 is let through to the navigator, unlike in the double click; only lower values are
    // dropped.
    if (sceneIndex < -1)
        return;
    SVArcwayPaneNavigation::Navigate([sceneIndex](SVPaneNavigator& navigator) { navigator.NavigateToScene(sceneIndex); });
}

void SVArcwayDisplayBoard::NavigateScriptToRange(const SVGenericRange<int>& range)
{
    // The range is captured by value, so the callback does not depend on the caller's reference
    // staying alive.
    SVArcwayPaneNavigation::Navigate([range](SVPaneNavigator& navigator) { navigator.NavigateToRange(range); });
}
