/*
 * Gives the navigators their position queries and their ways of changing the selection. The
 * queries reach the text through the pane and answer zero, false or a default range when there is
 * none, so a caller that has to tell this from a real position checks GetText first. Changes to
 * the selection end by scrolling it into view and posting a notification.
 */
#include "model/keys/SVTextNavigatorImp.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/interface/SVTextInterface.h"
#include "core/text/ranges/SVLineRangeSpec.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/ranges/SVWordRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/base/SVGalleyUtils.h"
#include "model/keys/SVTextPane.h"

namespace {

constexpr char kUserChangedSelection[] = "User Changed Selection";

bool IsAsciiPunctuation(char16_t c)
{
    // The four ASCII blocks that lie around the digits, the upper-case and the lower-case letters.
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
}

bool IsAsciiSpace(char16_t c)
{
    return c == u' ' || (c >= 0x09 && c <= 0x0D);
}

} // namespace

SVTextInterface* SVTextNavigatorImp::GetText() const
{
    return mPane ? mPane->GetText() : nullptr;
}

char16_t SVTextNavigatorImp::CharacterAt(int offset) const
{
    const SVTextInterface* text = GetText();
    return text ? text->GetCharacterAt(offset) : 0;
}

bool SVTextNavigatorImp::IsPunctuation(int offset) const
{
    const char16_t c = CharacterAt(offset);
    // Apostrophes, straight or curly, are ruled out first, since the ASCII test below would count
    // the straight one (0x27) as punctuation.
    if (c == u'\'' || c == u'\u2018' || c == u'\u2019')
        return false;
    // Curly double quotes lie outside ASCII and need their own test.
    if (c == u'\u201C' || c == u'\u201D')
        return true;
    return IsAsciiPunctuation(c);
}

bool SVTextNavigatorImp::IsBlank(int offset) const
{
    const char16_t c = CharacterAt(offset);
    // Character 13 falls in the range of spaces but breaks paragraphs, so it is left out and a run
    // of blanks cannot cross into the next paragraph.
    return IsAsciiSpace(c) && c != 13;
}

bool SVTextNavigatorImp::IsDocumentStart(int offset) const
{
    const SVTextInterface* text = GetText();
    return text && offset == text->GetRange(SVDocumentRangeSpec()).start;
}

bool SVTextNavigatorImp::IsDocumentEnd(int offset) const
{
    // Without a text GetDocumentEnd answers 0, so the text is tested first; otherwise offset 0
    // would pass as the document end.
    return GetText() && offset == GetDocumentEnd();
}

bool SVTextNavigatorImp::IsParagraphStart(int offset) const
{
    return GetText() && offset == GetParagraphAt(offset).start;
}

bool SVTextNavigatorImp::IsParagraphEnd(int offset) const
{
    return GetText() && offset == GetParagraphAt(offset).end;
}

int SVTextNavigatorImp::GetDocumentEnd() const
{
    const SVTextInterface* text = GetText();
    return text ? text->GetRange(SVDocumentRangeSpec()).end : 0;
}

int SVTextNavigatorImp::GetSelectionStart() const
{
    const SVTextInterface* text = GetText();
    return text ? text->GetRange(SVSelectionRangeSpec()).start : 0;
}

int SVTextNavigatorImp::GetMovingEnd() const
{
    const SVTextInterface* text = GetText();
    // The extenders subtract this position from their target to get the count for
    // ExtendSelectionBy, so it must be the end which that call moves.
    return text ? text->GetRange(SVAnchoredRangeSpec(1)).start : 0;
}

SVGenericRange<int> SVTextNavigatorImp::GetParagraphAt(int offset) const
{
    const SVTextInterface* text = GetText();
    return text ? text->GetRange(SVParagraphRangeSpec(1, SVRangeSpec(offset))) : SVGenericRange<int>{};
}

SVGenericRange<int> SVTextNavigatorImp::GetWordAt(int offset) const
{
    const SVTextInterface* text = GetText();
    return text ? text->GetRange(SVWordRangeSpec(SVRangeSpec(offset))) : SVGenericRange<int>{};
}

SVGenericRange<int> SVTextNavigatorImp::GetLineAt(int offset) const
{
    const SVTextInterface* text = GetText();
    return text ? text->GetRange(SVLineRangeSpec(SVRangeSpec(offset))) : SVGenericRange<int>{};
}

void SVTextNavigatorImp::MoveCaretTo(const SVRangeSpec& range)
{
    if (!mPane)
        return;
    mPane->SetSelection(range, true);
    mPane->ScrollSelectionIntoView();
    // Posted last, so that observers find the new selection already set and scrolled to.
    PostUserChangedSelection();
}

void SVTextNavigatorImp::MoveCaretTo(int offset)
{
    // Equal start and end make an empty selection, that is, a caret.
    MoveCaretTo(SVRangeSpec(offset, offset));
}

void SVTextNavigatorImp::ExtendSelectionBy(int count)
{
    SVTextInterface* text = GetText();
    if (!text)
        return;
    // The count is a signed distance, not a position: going from 12 to 6 takes -6.
    text->ExtendSelection(count, true);
    // The pane needs no test of its own, because GetText answers null without one.
    mPane->ScrollSelectionIntoView();
    PostUserChangedSelection();
}

void SVTextNavigatorImp::JumpOutOfHiddenText()
{
    // The cast gives null for a missing text as well as for another kind of text, and then nothing
    // happens.
    if (auto* text = dynamic_cast<SVGalleyText*>(GetText()))
        SVGalleyUtils::JumpBackToNonHiddenPosition(*text);
}

void SVTextNavigatorImp::PostUserChangedSelection()
{
    SVNotificationCenter::GetInstance().PostNotification(kUserChangedSelection, GetText());
}
