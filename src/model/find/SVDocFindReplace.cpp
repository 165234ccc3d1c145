/*
 * Extends the Galley text search to script texts: it skips matches in unchecked elements and also
 * searches inside dual dialogues, which have to be opened for editing first.
 * FindIncludingEmbeddedRefs is the way in; it remembers the view and hands over to
 * SearchWithDualDialogues, which alternates between the base class's FindString and opening or
 * leaving one object at a time. Opening and closing change the text's size, so the position and
 * end bound kept by the base class are adjusted each time. UpdateExcludedElements has to run again
 * after the element choice changes, since matches are judged by the list it stored.
 */
#include "model/find/SVDocFindReplace.h"

#include "core/resources/SVStringResource.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/streams/objects/SVSet.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/commands/SVElementCommands.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/find/SVFindReplaceCommon.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/textpanes/SVTextDisplay.h"

#include <algorithm>

SVDocFindReplace::~SVDocFindReplace() = default;

SVSPText* SVDocFindReplace::GetScriptText() const
{
    // Null for any text that is not a script; element filtering and dual dialogues then drop out
    // and the base search remains.
    return dynamic_cast<SVSPText*>(GetText());
}

void SVDocFindReplace::UpdateExcludedElements()
{
    mExcluded.clear();
    SVSPText* text = GetScriptText();
    if (!text)
        return;
    // A set held by this object takes precedence over the one stored in the text's data.
    SVSet& set = mElementSet ? *mElementSet : text->GetTextData().GetElementNameSet();
    const SVElementList& elements = text->GetElementList();
    for (int i = 0; i < elements.GetCount(); ++i) {
        const SVElement* element = elements.GetElement(i);
        if (!element)
            continue;
        const std::string name = element->GetName();
        if (!set.IsMemberChecked(name))
            mExcluded.push_back(name);
    }
}

bool SVDocFindReplace::IsAcceptableMatch(bool wholeWords, const SVGenericRange<int>& candidate)
{
    SVSPText* text = GetScriptText();
    // An empty list means no element is excluded, so the paragraph lookup is skipped. Otherwise
    // the paragraph at the match's start decides.
    if (text && !mExcluded.empty()) {
        // The element's own name on both sides: display names may be localised.
        const SVElement* element = text->GetParagraphElement(candidate.start);
        if (element && std::find(mExcluded.begin(), mExcluded.end(), element->GetName()) != mExcluded.end())
            return false;
    }
    return SVGalleyFindReplace::IsAcceptableMatch(wholeWords, candidate);
}

void SVDocFindReplace::Ask(int stringSet)
{
    SVTextDisplay* pane = GetPane();
    SVGalleyText* text = GetText();
    if (!pane || !text)
        return;
    pane->UpdateViewRect();
    // Lives to the end of the function, so it spans both the alert and the wrap request.
    const SVTextUpdateGuard batch(text, 0);
    const SVStringResourceHandle message = SVStringResourceFactory::CreateStringResource(stringSet);
    const int answer = ShowAlert(message ? message->GetText() : std::string(), std::string(), 2);
    if (answer == 2)
        RequestWrap();
}

void SVDocFindReplace::LeaveDualDialogue(SVSPText& text, SV::Direction direction)
{
    SVTextDisplay* pane = GetPane();
    const SVGenericRange<int> open = text.GetDualDialogueInEdit().range;
    const int edge = direction == SV::kForward ? open.end : open.start;
    if (pane)
        pane->SetSelection(SVRangeSpec(edge, edge), false);
    // The mode follows the search direction. If a dual dialogue is still in edit afterwards, the
    // second call closes it by the other route.
    int closed = text.CloseDDsInEditWithMode(direction == SV::kForward ? 2 : 1);
    if (text.HasDDInEdit())
        closed = text.CloseDDsInEdit(true, false);
    const SVGenericRange<int> after = text.GetSelectionRange();
    // Closing may shorten the text, so an end bound beyond the new size is pulled back to it.
    SetEndBound(std::min(GetEndBound(), text.GetTextSize()));
    SetSearchRange(after);
    int caret = direction == SV::kForward ? after.start : after.end;
    // The caret goes past the object again in the direction of the search.
    const int object = closed >= 0 && text.IsDualDialogueAt(closed, false) ? closed : open.start;
    // The object takes two characters: with one at 40, a forward search goes on from 42 and a
    // backward one from 40. Without this step the search would meet the same object again.
    if (text.IsDualDialogueAt(object, false))
        caret = direction == SV::kForward ? object + 2 : object;
    SetPosition(caret);
    if (pane) {
        pane->SetSelection(SVRangeSpec(caret, caret), false);
        pane->Refresh();
    }
}

int SVDocFindReplace::SearchWithDualDialogues(const std::string& pattern, bool matchCase, SV::Direction direction,
                                              SVSPText& text)
{
    int match = SVGalleyFindReplace::FindString(pattern, matchCase, direction);
    if (text.HasDDInEdit()) {
        const SVGenericRange<int> open = text.GetDualDialogueInEdit().range;
        const int n = static_cast<int>(NormalizePattern(pattern, matchCase).size());
        // While a dual dialogue is open, only a match wholly inside it counts. With a range of 100
        // to 160 and a pattern of 5, a match at 157 ends at 162 and is rejected; the dialogue is
        // then left and the search repeated outside.
        if (match != -1 && (match < open.start || match + n > open.end))
            match = -1;
        if (match == -1) {
            LeaveDualDialogue(text, direction);
            match = SVGalleyFindReplace::FindString(pattern, matchCase, direction);
        }
    }
    // Where the next dual dialogue on the path may lie.
    const int from = direction == SV::kForward ? GetSearchRange().start : GetSearchRange().end;
    // Covers the stretch between the search's start and the match, or the end of the text in that
    // direction when there is none. A dual dialogue there may hold a nearer match, so it has to be
    // searched first.
    SVGenericRange<int> look;
    if (direction == SV::kForward)
        look = SVGenericRange<int>(from, match == -1 ? text.GetTextSize() : match, false);
    else
        look = SVGenericRange<int>(match == -1 ? 0 : match, from, false);
    if (look.start > look.end)
        return match;
    SetSearchRange(look);
    const std::vector<int> objects = SVFindReplaceCommon::DualDialogueOffsets(text, look);
    if (objects.empty())
        return match;
    // The offsets are taken as ascending, so the first is nearest going forward and the last going
    // backward.
    const int at = direction == SV::kForward ? objects.front() : objects.back();
    if (!text.CanEditDualDialogueAt(at)) {
        SetPosition(from);
        return SVGalleyFindReplace::FindString(pattern, matchCase, direction);
    }
    if (SVTextDisplay* pane = GetPane())
        pane->SetSelection(SVRangeSpec(at, at), false);
    else
        text.SetSelection(SVRangeSpec(at, at), false);
    const int sizeBefore = text.GetTextSize();
    SVToggleDualDialogueCommand(&text, 1).Execute();
    if (!text.HasDDInEdit()) {
        // It did not open: go on past it.
        SetPosition(direction == SV::kForward ? std::min(at + 2, text.GetTextSize()) : at);
        return SVGalleyFindReplace::FindString(pattern, matchCase, direction);
    }
    const SVGenericRange<int> open = text.GetDualDialogueInEdit().range;
    // Opening changed the text's size, so the end bound moves by the same amount: from 500 to 530
    // if the text grew by 30.
    SetEndBound(GetEndBound() + (text.GetTextSize() - sizeBefore));
    SetPosition(direction == SV::kForward ? open.start : open.end);
    if (SVTextDisplay* pane = GetPane())
        pane->SetSelection(SVRangeSpec(GetPosition(), GetPosition()), false);
    // The next level searches the opened dialogue from its near edge, leaves it if it holds no
    // match and goes on to the next object.
    return SearchWithDualDialogues(pattern, matchCase, direction, text);
}

int SVDocFindReplace::FindIncludingEmbeddedRefs(std::string pattern, bool matchCase, SV::Direction direction)
{
    SVSPText* text = GetScriptText();
    if (!text)
        return SVGalleyFindReplace::FindIncludingEmbeddedRefs(std::move(pattern), matchCase, direction);
    SVTextDisplay* pane = GetPane();
    const SVGenericRange<int> selection = GetSelectionRange();
    const SVGenericPoint<int> scroll = pane ? pane->GetScrollPosition() : SVGenericPoint<int>(0, 0);
    const int match = SearchWithDualDialogues(pattern, matchCase, direction, *text);
    const SVGenericRange<int> now = GetSelectionRange();
    // A failed search may have moved the caret through several dialogues, so the user's selection
    // is put back. The scroll position is set last so that it prevails over any scrolling by the
    // selection.
    if (match == -1 && pane && (now.start != selection.start || now.end != selection.end)) {
        pane->SetSelection(SVRangeSpec(selection.start, selection.end), false);
        pane->SetScrollPosition(scroll);
    }
    return match;
}
