/*
 * Compares two scene number managers getter by getter and stops at the first difference. A setting
 * without a comparison here does not count, and the offsets get no tolerance of their own.
 */
#include "model/dialogs/styles/SVParagraphNumbersSettings.h"

#include "model/elements/SVSceneNumberMgr.h"


namespace sv::paragraphnumbers {

bool SameSettings(const SVSceneNumberMgr& a, const SVSceneNumberMgr& b)
{
    return a.GetNumberScheme() == b.GetNumberScheme() && a.GetFontSpec() == b.GetFontSpec() &&
           a.GetShowNumbersOnLeft() == b.GetShowNumbersOnLeft() &&
           a.GetShowNumbersOnRight() == b.GetShowNumbersOnRight() &&
           a.GetAutoHideNumbersOnRight() == b.GetAutoHideNumbersOnRight() && a.GetLeftOffset() == b.GetLeftOffset() &&
           a.GetRightOffset() == b.GetRightOffset();
}

} // namespace sv::paragraphnumbers
