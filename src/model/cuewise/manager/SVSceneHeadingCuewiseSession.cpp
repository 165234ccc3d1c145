/*
 * Answers which completion list a scene heading paragraph uses and which text is matched against
 * it. The heading is parsed afresh from the paragraph in each call that needs it, so no parsed
 * state can go stale between keystrokes. The index found at the caret selects the list kind, the
 * part's text and whether a completion gets a separator.
 */
#include "model/cuewise/manager/SVSceneHeadingCuewiseSession.h"

#include "model/cuewise/SVSceneHeading.h"
#include "model/cuewise/manager/SVCuewiseCaret.h"
#include "model/scripttext/cuewise/SVCuewiseMgr.h"
#include "model/scripttext/SVSPText.h"

int SVSceneHeadingCuewiseSession::GetListIndexAtCaret()
{
    SVSPText* text = GetText();
    if (!text)
        return -1;
    const SVSceneHeading heading(*text);
    // An empty heading has no part under the caret, so the first list with entries is taken
    // instead.
    if (heading.IsEmpty())
        return GetFirstListIndex();
    // The part's value is used directly as a list index, so the numbering of heading parts and of
    // SVCuewiseListIndex must stay in step.
    return static_cast<int>(heading.GetPartAt(sv::cuewise::CaretOffsetOf(*text)));
}

int SVSceneHeadingCuewiseSession::GetFirstListIndex()
{
    const SVCuewiseLists& lists = GetText()->GetCuewiseLists();
    if (lists.GetCount(SVCuewiseListIndex::kSceneIntros) > 0)
        return static_cast<int>(SVCuewiseListIndex::kSceneIntros);
    if (lists.GetCount(SVCuewiseListIndex::kLocations) > 0)
        return static_cast<int>(SVCuewiseListIndex::kLocations);
    return static_cast<int>(SVCuewiseListIndex::kTimesOfDay);
}

SVCuewiseListIndex SVSceneHeadingCuewiseSession::GetListKind(int listIndex) const
{
    switch (static_cast<SVCuewiseListIndex>(listIndex)) {
    case SVCuewiseListIndex::kSceneIntros:
        return SVCuewiseListIndex::kSceneIntros;
    case SVCuewiseListIndex::kTimesOfDay:
        return SVCuewiseListIndex::kTimesOfDay;
    default:
        return SVCuewiseListIndex::kLocations;
    }
}

std::unique_ptr<SVTextElement> SVSceneHeadingCuewiseSession::CreateElementParser()
{
    return std::make_unique<SVSceneHeading>(*GetText());
}

std::string SVSceneHeadingCuewiseSession::GetPartText()
{
    const SVSceneHeading heading(*GetText());
    switch (static_cast<SVCuewiseListIndex>(GetListIndex())) {
    case SVCuewiseListIndex::kLocations:
        return heading.GetLocation();
    case SVCuewiseListIndex::kSceneIntros:
        return heading.GetIntro();
    default:
        return heading.GetTimeOfDay();
    }
}

bool SVSceneHeadingCuewiseSession::HandleTab(SVTextKeyEvent& event)
{
    SVCuewiseMgr& manager = GetManager();
    if (!manager.IsEnabledFor(event) || manager.GetTypedText().empty())
        return false;
    // The prefix is emptied before the list is shown, so text matched for the finished part does
    // not carry over to the next one.
    SetPrefix(std::string());
    return manager.ShowListAtCaret(event);
}

void SVSceneHeadingCuewiseSession::AdjustCompletion(std::string& text)
{
    if (GetListIndex() == static_cast<int>(SVCuewiseListIndex::kSceneIntros))
        text += GetText()->GetCuewiseLists().GetSceneIntroSeparator();
}

bool SVSceneHeadingCuewiseSession::ShouldStartMatching() { return IsCaretAtParagraphEnd(); }

bool SVSceneHeadingCuewiseSession::KeepsTrailingSpaces() const { return true; }
