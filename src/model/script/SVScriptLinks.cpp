#include "model/script/SVScriptLinks.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/plotwall/SVListItem.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <vector>

namespace {

constexpr int kOutlineLevelLimit = 11;

SVSPParagraphDataMgr* LinksDataMgr(const SVScript& script)
{
    SVSPText* text = script.GetText();
    return text ? text->GetScriptParagraphDataMgr() : nullptr;
}

} // namespace

namespace SVScriptUtils {

void UnlinkListItems(SVScript& script, int position, bool)
{
    const std::shared_ptr<SVSPText> text = script.GetSharedText();
    if (!text || text->GetLinkedUnder())
        return;
    SVSPParagraphDataMgr* manager = text->GetScriptParagraphDataMgr();
    SVSPParagraphRun* run = manager ? manager->FindRun(SVPositionSpec(position)) : nullptr;
    if (!run)
        return;
    // The removals change the link map: collect first, remove after the walk.
    std::vector<SVUUID> ids;
    for (const auto& [id, link] : run->GetLinks())
        ids.push_back(link.GetID());
    for (const SVUUID& id : ids)
        run->RemoveLink(id);
}

bool RunHasListItemLinks(const SVScript& script, int position)
{
    SVSPParagraphDataMgr* manager = LinksDataMgr(script);
    const SVSPParagraphRun* run = manager ? manager->FindRun(SVPositionSpec(position)) : nullptr;
    return run && !run->GetLinks().empty();
}

void VisitOutlineAncestors(SVSPText& text, int position, const OutlineAncestorVisitor& visitor)
{
    SVSPParagraphDataMgr* manager = text.GetScriptParagraphDataMgr();
    if (!manager || !visitor)
        return;
    const std::vector<SVSPParagraphRun*> runs = manager->GetRunsInRange(SVGenericRange<int>(0, position));
    int level = 1;
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        for (auto& [id, link] : (*run)->GetLinks()) {
            SVListItem* item = link.Resolve();
            if (!item)
                continue;
            const SVAttributeValue<int>* levelValue = item->FindAttribute(sv::attributes::Level);
            if (!levelValue)
                continue;
            const int itemLevel = levelValue->GetValue();
            if (itemLevel > level && visitor(**run, itemLevel, kOutlineLevelLimit, *item))
                level = itemLevel;
        }
        if (level >= kOutlineLevelLimit)
            return;
    }
}

int GetOutlineLevelOfStyleSheet(const SVScript& script, const SVStyleSheetID& id)
{
    const SVElement* element = script.GetElementList().FindElement(id);
    const SVParagraphSpec* spec = element ? element->GetParagraphSpec() : nullptr;
    return spec ? spec->GetOutlineLevel() : 1;
}

SVUUID GetOutlineItemId(const SVScript&, int, const SVElement*)
{
    return SVUUID::Nil();
}

} // namespace SVScriptUtils
