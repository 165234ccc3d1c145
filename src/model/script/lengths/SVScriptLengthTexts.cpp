/*
 * Lengths of scenes and of the stretch before them come out as eighths-of-a-page texts, "0"
 * standing for what cannot be measured.
 */
#include "model/script/scenes/SVScene.h"
#include "model/script/SVScript.h"
#include "model/script/lengths/SVScriptLengths.h"
#include "model/scripttext/SVSPText.h"

std::string SVScene::GetLengthText() const
{
    if (!mText || IsOmitted())
        return "0";
    const SVGenericRange<int> range = GetRange();
    if (range.start == kUnresolvedRangeStart || range.start > mText->GetTextSize())
        return "0";
    return SVScriptUtils::GetLengthText(range, *mText);
}

std::string SVScript::GetLengthTextBeforeFirstScene() const
{
    if (!mText || GetSceneCount() == 0)
        return "0";
    const SVGenericRange<int> first = GetSceneRange(0);
    if (first.start == kUnresolvedRangeStart || first.start <= 0)
        return "0";
    // With the first scene at 120, the line walk stops before the line starting at 120.
    return SVScriptUtils::GetLengthText({0, first.start}, *mText);
}
