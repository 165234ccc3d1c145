#include "model/script/SVScript.h"

#include "core/strings/SVCase.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cast/SVCastList.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <string>

void SVScript::MergeSceneCastLists(SVSPParagraphRun& target, const SVSPParagraphRun& source) const
{
    SVCastList merged = target.GetCastList();
    for (const SVCastMember& member : source.GetCastListRef()) {
        if (!merged.Contains(member.GetName())) {
            merged.AddName(member.GetName(), member.GetDisplayText(), false, mCastListSortOption);
            continue;
        }
        // The member the name was found as: a name that differs only in case is that member too.
        const auto same = std::find_if(merged.begin(), merged.end(), [&](const SVCastMember& kept) {
            return sv::EqualsIgnoreCase(kept.GetName(), member.GetName());
        });
        if (same == merged.end())
            continue;
        SVAttributedString display = same->GetDisplayText();
        if (display.IsEmpty())
            display = member.GetDisplayText();
        else
            display.SetText(display.GetText() + "\r\r" + member.GetDisplayText().GetText());
        const std::string keptName = same->GetName();
        merged.SetDisplayText(keptName, display, mCastListSortOption);
    }
    target.SetCastList(merged);
}

void SVScript::SceneHeadingReplaced(const SVGenericRange<int>& heading, const SVGenericRange<int>& previousHeading)
{
    SVSPParagraphDataMgr* runs = mText ? mText->GetScriptParagraphDataMgr() : nullptr;
    SVSPParagraphRun* scene = runs ? runs->FindRun(SVPositionSpec(heading.start)) : nullptr;
    if (!scene || scene->GetCastListRef().IsEmpty())
        return;
    if (previousHeading.start >= 0) {
        SVSPParagraphRun* before = runs->FindRun(SVPositionSpec(previousHeading.start));
        if (!before) {
            // The scene before keeps its cast list in its heading paragraph's run, made for it
            // (the scene's run may move in the list: it is looked up again).
            before = &runs->InsertRunAt(SVPositionSpec(previousHeading.start));
            before->SetRange(previousHeading);
            scene = runs->FindRun(SVPositionSpec(heading.start));
        }
        MergeSceneCastLists(*before, *scene);
    }
    scene->SetCastList(SVCastList());
}
