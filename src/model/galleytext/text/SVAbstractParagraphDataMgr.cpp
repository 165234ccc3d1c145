/*
 * Supplies the shared behaviour of paragraph-run managers: fixed-offset calls are wrapped in a
 * position spec and passed to the derived class's virtual methods, run-list changes are announced,
 * and a run can be refitted to its paragraph.
 */
#include "model/galleytext/text/SVAbstractParagraphDataMgr.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVAbstractParagraphRun.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"

#include <algorithm>
#include <mutex>

SVAbstractParagraphDataMgr::~SVAbstractParagraphDataMgr() = default;

void SVAbstractParagraphDataMgr::TextChangedAt(int amount, int offset) { TextChanged(amount, SVPositionSpec(offset)); }

SVAbstractParagraphRun* SVAbstractParagraphDataMgr::FindParagraphRunAt(int offset)
{
    return FindParagraphRun(SVPositionSpec(offset));
}

SVAbstractParagraphRun& SVAbstractParagraphDataMgr::NewParagraphRunAt(int offset)
{
    return NewParagraphRun(SVPositionSpec(offset));
}

void SVAbstractParagraphDataMgr::RunsChanged()
{
    if (mNotify && mText)
        SVNotificationCenter::GetInstance().PostNotification(SVGalleyTextNotifications::kParagraphRunsChanged, mText);
}

void SVAbstractParagraphDataMgr::ResetRunToParagraph(SVAbstractParagraphRun& run, bool extend, int amount, int offset)
{
    if (!mText)
        return;
    int position = offset;
    if (extend) {
        const SVGenericRange<int>& range = run.GetRange();
        position = range.start;
        // Three characters inserted at 10 before a run of 10 to 20 move the lookup to 13, past the
        // inserted text.
        if (offset == range.start && !range.IsEmpty())
            position += amount;
    }
    // Held across the size and paragraph lookups so that both see the same text. The clamp comes
    // after the shift, which a negative amount can take below 0.
    std::scoped_lock lock(mText->GetMutex());
    position = std::clamp(position, 0, mText->GetTextSize());
    const SVGenericRange<int> paragraph = mText->GetParagraphRange(position);
    run.SetRange({paragraph.start, paragraph.end, false});
    run.SetStateFlag(0);
}
