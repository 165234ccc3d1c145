/*
 * Zeroes the tag number and the tracked-change numbers and times with one partial font description
 * applied to the full range; an empty text returns before any format call.
 */
#include "model/galleytext/textutils/ClearSourceReferences.h"

#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"

void ClearSourceReferences(SVGalleyText& copy)
{
    if (copy.GetTextSize() <= 0)
        return;
    SVFontDesc cleared;
    cleared.SetTagNumber(0);
    cleared.SetTrackedAdditionNumber(0);
    cleared.SetTrackedDeletionNumber(0);
    cleared.SetTrackedAdditionTimestamp(0);
    cleared.SetTrackedDeletionTimestamp(0);
    copy.SetFontDesc(cleared, SVRangeSpec(0, copy.GetTextSize()), false);
}
