/*
 * Resolves the stored text offset to a paragraph anew for each colour query and each layout that
 * is due, so the card follows the text as it stands and uses the default colour once the offset no
 * longer fits.
 */
#include "model/arcway/items/SVArcwayOutlineItem.h"

#include "core/services/notify/SVNotificationScope.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVSPParagraph.h"
#include "model/scripttext/SVSPText.h"

const SVColor SVArcwayOutlineItem::kDefaultColor(54227, 56026, 60138);

bool SVArcwayOutlineItem::FindParagraph(SVGenericRange<int>& range) const
{
    auto* script = dynamic_cast<SVScript*>(GetScript());
    const int offset = GetScriptIndex();
    if (!script || !script->GetText() || offset < 0 || offset > script->GetText()->GetTextSize())
        return false;
    range = script->GetText()->GetParagraphRange(offset);
    return true;
}

SVColor SVArcwayOutlineItem::GetBackgroundColor() const
{
    SVGenericRange<int> range{0, 0};
    if (!FindParagraph(range))
        return GetDefaultColor();
    // The cast cannot give null here, because FindParagraph has already succeeded with the same
    // script.
    const SVSPParagraph paragraph(*dynamic_cast<SVScript*>(GetScript()), range.start);
    const SVSPParagraphRun* run = paragraph.GetParagraphRun();
    if (!run || !run->GetColor().IsValid() || run->GetColor() == SVColor::NoColor())
        return GetDefaultColor();
    return run->GetColor();
}

void SVArcwayOutlineItem::UpdateLayout()
{
    SVGenericRange<int> range{0, 0};
    // When the paragraph is not found the layout stays invalid, so the next call tries again.
    if (IsLayoutValid() || !FindParagraph(range))
        return;
    // Has to be alive before the copy starts, as it covers the changes made until the end of the
    // method.
    const SVNotificationScope quiet;
    CopyIntoContent(*dynamic_cast<SVScript*>(GetScript())->GetText(), range);
    SetLayoutValid();
}
