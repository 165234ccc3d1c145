#include "model/cuewise/manager/SVCharacterCuewiseSession.h"

#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cuewise/SVCharacterDataMgr.h"
#include "model/cuewise/SVCharacterElement.h"
#include "model/cuewise/manager/SVCuewiseCaret.h"
#include "model/script/SVScript.h"
#include "model/scripttext/cuewise/SVCuewiseMgr.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/cuewise/SVTextKeyEvent.h"

SVCharacterCuewiseSession::SVCharacterCuewiseSession(SVCuewiseMgr& manager) : SVCuewiseSession(manager) {}

SVCharacterCuewiseSession::~SVCharacterCuewiseSession() = default;

void SVCharacterCuewiseSession::Reset()
{
    SVCuewiseSession::Reset();
    mPendingText.clear();
}

void SVCharacterCuewiseSession::SetText(SVSPText* text)
{
    SVCuewiseSession::SetText(text);
    if (!text || text == mTallyText)
        return;
    // The tally holds its text weakly; a text that nobody shares gets none.
    const std::shared_ptr<SVSPText> shared = std::dynamic_pointer_cast<SVSPText>(text->weak_from_this().lock());
    mTally = shared ? std::make_shared<SVCharacterDataMgr>(shared) : nullptr;
    mTallyText = text;
}

int SVCharacterCuewiseSession::GetListIndexAtCaret()
{
    SVSPText* text = GetText();
    if (!text)
        return -1;
    const SVCharacterElement cue(*text);
    if (cue.IsEmpty())
        return GetFirstListIndex();
    return static_cast<int>(cue.GetPartAt(sv::cuewise::CaretOffsetOf(*text)));
}

int SVCharacterCuewiseSession::GetFirstListIndex()
{
    return GetText()->GetCuewiseLists().GetCount(SVCuewiseListIndex::kCharacters) > 0
               ? static_cast<int>(SVCuewiseListIndex::kCharacters)
               : static_cast<int>(SVCuewiseListIndex::kExtensions);
}

SVCuewiseListIndex SVCharacterCuewiseSession::GetListKind(int listIndex) const
{
    return listIndex == static_cast<int>(SVCuewiseListIndex::kCharacters) ? SVCuewiseListIndex::kCharacters
                                                                          : SVCuewiseListIndex::kExtensions;
}

std::unique_ptr<SVTextElement> SVCharacterCuewiseSession::CreateElementParser()
{
    return std::make_unique<SVCharacterElement>(*GetText());
}

bool SVCharacterCuewiseSession::HandleKeyDown(SVTextKeyEvent& event)
{
    const SVKey& key = event.GetKey();
    const std::string typed = event.GetCharacters().empty() ? key.GetText() : event.GetCharacters();
    if (!key.IsCharacter() || typed != "(" || !GetText())
        return false;
    SVSPText& text = *GetText();
    SVCuewiseMgr& manager = GetManager();

    // Where the "(" goes: before the continued marker, else at the end of the paragraph. The
    // tests are made there before the caret moves, so a "(" that is typed as usual stays where
    // the writer put it.
    const SVGenericRange<int> paragraph = sv::cuewise::CaretParagraphOf(text);
    std::u16string chars = SVTextElement::CaretParagraphText(text);
    sv::StraightenQuotes(chars);
    std::u16string marker = SVCharacterElement::ContinuedMarkerOf(text);
    sv::StraightenQuotes(marker);
    const std::size_t found = marker.empty() ? std::u16string::npos : chars.find(marker);
    const int targetOffset = found == std::u16string::npos ? static_cast<int>(chars.size()) : static_cast<int>(found);
    if (!manager.IsEnabledFor(event) || !SVCharacterElement(text).IsAtCompletionPoint(targetOffset))
        return false;
    const int target = paragraph.start + targetOffset;
    sv::cuewise::PutCaret(text, target);

    const auto extensionEmpty = [&text] { return SVCharacterElement(text).GetExtension().empty(); };
    if (target > 0) {
        const char16_t before = text.GetCharacterAt(target - 1);
        if (before != u'\t' && before != u' ' && extensionEmpty())
            InsertText(" ", false);
    }
    if (extensionEmpty())
        InsertText("(", false);
    SetListIndex(GetListIndexAtCaret());
    SetPrefix(GetPartText());
    manager.ShowListFor(GetPrefix());
    const int caret = sv::cuewise::CaretOf(text);
    if (caret > 0 && caret < text.GetTextSize() && text.GetCharacterAt(caret) == u'(') {
        InsertText(" ", false);
        sv::cuewise::PutCaret(text, caret);
    }
    return true;
}

std::string SVCharacterCuewiseSession::GetPartText()
{
    const SVCharacterElement cue(*GetText());
    return GetListIndex() == static_cast<int>(SVCuewiseListIndex::kCharacters) ? cue.GetName() : cue.GetExtension();
}

bool SVCharacterCuewiseSession::InsertPendingText()
{
    if (!GetManager().GetTypedText().empty() || mPendingText.empty())
        return false;
    InsertText(mPendingText, false);
    SetKeyHandled(true);
    mPendingText.clear();
    return true;
}

bool SVCharacterCuewiseSession::HandleTab(SVTextKeyEvent&)
{
    if (InsertPendingText())
        return true;
    SVSPText& text = *GetText();
    if (text.IsEmptyParagraph() || GetListIndexAtCaret() != static_cast<int>(SVCuewiseListIndex::kCharacters) ||
        !GetManager().tabToCharacterExtension)
        return false;
    if (!IsAtCompletionPoint())
        return false;
    GetManager().InsertChoice(" (");
    GetManager().UpdateMatches(true);
    return true;
}

bool SVCharacterCuewiseSession::HandleRightArrow(SVTextKeyEvent&) { return InsertPendingText(); }

bool SVCharacterCuewiseSession::HandleEnter(SVTextKeyEvent&)
{
    InsertPendingText();
    return false;
}

std::string SVCharacterCuewiseSession::GetPendingCompletion()
{
    return GetText() && GetText()->IsEmptyParagraph() ? mPendingText : std::string();
}

void SVCharacterCuewiseSession::ParagraphStarted()
{
    SVSPText* text = GetText();
    SVCuewiseMgr& manager = GetManager();
    auto* script = text ? dynamic_cast<SVScript*>(text->GetScript()) : nullptr;
    if (!script || !manager.guessCharacters)
        return;
    const int caret = sv::cuewise::CaretOf(*text);
    std::string name;
    bool crossedAction = false;
    bool crossedHeading = false;
    const int cue = script->FindSpeakingCharacter(name, SVPositionSpec(caret > 0 ? caret - 1 : 0), crossedAction,
                                                  crossedHeading, true);
    if (cue < 0)
        return;
    int position = cue;
    if (cue > 0 && !crossedHeading) {
        // The speaker before the last one answers next.
        std::string before;
        const int earlier =
            script->FindSpeakingCharacter(before, SVPositionSpec(cue - 1), crossedAction, crossedHeading, true);
        if (earlier >= 0)
            name = before;
        position = cue - 1;
    }
    if (position > 0 && !crossedHeading && !name.empty() && manager.HasCharacter(text, name)) {
        mPendingText = name;
        SetPrefix(name);
        DrawMatchOnScreen();
    }
}

bool SVCharacterCuewiseSession::ShouldStartMatching()
{
    SVSPText& text = *GetText();
    return SVCharacterElement(text).IsAtCompletionPoint(sv::cuewise::CaretOffsetOf(text));
}
