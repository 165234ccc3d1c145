// SVSPScrapText::PrepareInsertionPoint: where a script scrap lands in a script, by the element
// of the paragraph at the paste position and the elements the scrap begins and ends with, so
// that a pasted cue, parenthetical or speech lands in a sensible place.

#include "model/scrap/SVSPScrapText.h"

#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/GalleyTextRanges.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scrap/SVScriptScrapHost.h"

#include <mutex>

// Target and host are the same text seen through two interfaces. The paragraph bounds are not
// refreshed when breaks go in, so code that uses them after an Insert must reckon with the shift
// itself.
struct SVSPScrapText::Placement {
    SVGalleyText& target;
    SVScriptScrapHost& host;
    int position;
    // The paragraph of the position, without its break, before any change.
    int paragraphStart;
    int paragraphEnd;

    void Insert(const char* text, int at) const { target.SetText(text, SVRangeSpec(at), false, false); }
    // A position without an element counts as kGeneral here, whereas HasTypeAt answers false for
    // it whatever type is asked for.
    SVElement::ClassType TypeAt(int at) const
    {
        const SVElement* element = host.GetScrapHostElementAt(at);
        return element ? element->GetClassType() : SVElement::kGeneral;
    }
    bool HasTypeAt(int at, SVElement::ClassType type) const
    {
        const SVElement* element = host.GetScrapHostElementAt(at);
        return element && element->GetClassType() == type;
    }
};

namespace {

bool IsSpeechStart(const SVSPScrapText& scrap)
{
    return scrap.FirstParagraphIs(SVElement::kCharacter) || scrap.FirstParagraphIs(SVElement::kParenthetical)
           || scrap.FirstParagraphIs(SVElement::kDialogue);
}

} // namespace

// The returned position is where the caller should paste. On the way the target may gain breaks
// and cues, and the scrap may lose its trailing break or its own cue, so a call is not a mere
// query. The Place helpers run under the target lock taken here.
int SVSPScrapText::PrepareInsertionPoint(SVGalleyText* target, int position)
{
    auto* host = dynamic_cast<SVScriptScrapHost*>(target);
    if (!target || !host || !host->HasScrapHostScript())
        return position;
    std::scoped_lock lock(target->GetMutex());
    const SVElement* element = host->GetScrapHostElementAt(position);
    if (!element)
        return position;

    // The break is cut from the scrap's text and the flag is cleared with it, so that text and
    // state agree for the checks below. "Hi\r" has size 3, so 2 to 3 is deleted and "Hi" stays.
    if (GetState().SmartParagraphs && EndsWithBreak()) {
        if (SVGalleyText* text = GetText()) {
            std::scoped_lock textLock(text->GetMutex());
            const int size = text->GetTextSize();
            if (size > 0)
                text->DeleteText(SVRangeSpec(size - 1, size), 0);
        }
        SVSmartCopyPasteState state = GetState();
        state.EndsWithBreak = false;
        SetSmartState(state);
    }

    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(target, position, 1);
    Placement at{*target, *host, position, paragraph.start, paragraph.end};
    // An element that is part of a speech decides by itself. For the others the order matters: a
    // remembered speaker comes before an open-ended speech, and that before inline action.
    switch (element->GetClassType()) {
    case SVElement::kCharacter:
        return PlaceInCharacter(at);
    case SVElement::kParenthetical:
        return PlaceInParenthetical(at);
    case SVElement::kDialogue:
        return PlaceInDialogue(at);
    default:
        break;
    }
    if (HasSpeakingCharacter())
        return PlaceSpeaker(at);
    if (!EndsAtParagraphEnd() && LastParagraphIs(SVElement::kDialogue))
        return PlaceOpenSpeech(at);
    if (FirstParagraphIs(SVElement::kAction) && !(StartsAtParagraphStart() && EndsAtParagraphEnd())
        && element->GetClassType() == SVElement::kAction)
        return position; // a piece of action pasted into action stays inline
    return SVGalleyScrapText::PrepareInsertionPoint(target, position);
}

// Dialogue pasted into dialogue goes in as it is. Other text splits the speech, and what follows
// the split needs a cue, unless the scrap starts with a parenthetical or cue of its own.
int SVSPScrapText::PlaceInDialogue(Placement& at)
{
    if (FirstParagraphIs(SVElement::kDialogue))
        return at.position;
    const int h = SVGalleyScrapText::PrepareInsertionPoint(&at.target, at.position);
    if (FirstParagraphIs(SVElement::kParenthetical) || FirstParagraphIs(SVElement::kCharacter))
        return h;
    // The speech goes on after the pasted text: it gets its cue again.
    const bool next = at.HasTypeAt(at.paragraphEnd + 2, SVElement::kParenthetical);
    // At the very end of the paragraph, with no parenthetical found after it, nothing of the
    // speech is left to carry on and no cue is added.
    if (at.position != at.paragraphEnd || next) {
        at.Insert("\r", h);
        const SVGenericRange<int> selection = at.target.GetSelectionRange();
        // Only a split strictly inside the old paragraph gets a second break. With a paragraph
        // from 10 to 20, h = 15 gets two and h = 10 or 20 gets one.
        if (at.paragraphStart < h && h < at.paragraphEnd)
            at.Insert("\r", h);
        at.host.InsertContinuedCharacter(h);
        // The selection read before the cue went in is put back, so the added cue does not leave
        // it elsewhere. Because h is returned unchanged, the pasted text ends up in front of that
        // cue.
        at.target.SetSelection(SVRangeSpec(selection), false);
    }
    return h;
}

// Past its first position a parenthetical is not split: the scrap goes behind it, at the start of
// the next paragraph. At its first position the scrap goes in front.
int SVSPScrapText::PlaceInParenthetical(Placement& at)
{
    if (at.position > at.paragraphStart) {
        const int q = at.paragraphEnd + 1;
        if (at.HasTypeAt(q, SVElement::kDialogue) && !IsSpeechStart(*this)) {
            // The dialogue after the parenthetical would lose its speaker behind foreign text, so
            // it gets a continued cue. Returning q puts the paste before that cue.
            at.Insert("\r\r", q);
            at.host.InsertContinuedCharacter(q);
            return q;
        }
        // For a paragraph from 30 to 40, the new break takes 40 and the old one moves to 41, so q
        // = 41 is an empty paragraph for the scrap.
        if (!FirstParagraphIs(SVElement::kDialogue))
            at.Insert("\r", at.paragraphEnd);
        return q;
    }
    const int h = SVGalleyScrapText::PrepareInsertionPoint(&at.target, at.position);
    if (FirstParagraphIs(SVElement::kDialogue) || FirstParagraphIs(SVElement::kParenthetical))
        return h;
    const SVGenericRange<int> selection = at.target.GetSelectionRange();
    const bool atParagraphStart = SVParagraphRangeSpec::ParagraphAt(&at.target, selection.start, 1).start == selection.start;
    // A scrap with its own cue, at a paragraph start, needs nothing more. Otherwise the
    // parenthetical that follows is given a cue; the break is written over the selection, while
    // the cue goes in at h.
    if (!(atParagraphStart && FirstParagraphIs(SVElement::kCharacter))) {
        at.target.SetText("\r", sv::textinterface::range::SELECTION, false, false);
        at.host.InsertContinuedCharacter(h);
    }
    return h;
}

// A cue is not split either. The scrap goes in front of it or behind it, depending on whether the
// position is at the cue's start, whether the scrap is speech, and whether lines of speech follow.
int SVSPScrapText::PlaceInCharacter(Placement& at)
{
    const SVElement::ClassType next = at.TypeAt(at.paragraphEnd + 1);
    const bool nextInSpeech = next == SVElement::kDialogue || next == SVElement::kParenthetical;
    if (!IsSpeechStart(*this)) {
        if (!nextInSpeech) {
            // No speech follows, so a new empty paragraph behind the cue takes the scrap. A cue
            // ending at 10 gets its break there and the paste goes to 11.
            at.Insert("\r", at.paragraphEnd);
            return at.paragraphEnd + 1;
        }
        if (at.position == at.paragraphStart) {
            SVGalleyScrapText::PrepareInsertionPoint(&at.target, at.position);
            return at.position;
        }
        const int q = at.paragraphEnd + 1;
        // The scrap comes between the cue and its lines, so the cue is repeated behind the scrap
        // and the lines keep a speaker.
        at.Insert("\r\r", q);
        at.host.InsertContinuedCharacter(q);
        return q;
    }
    if (at.position == at.paragraphStart) {
        if (FirstParagraphIs(SVElement::kCharacter)) {
            SVGalleyScrapText::PrepareInsertionPoint(&at.target, at.position);
            return at.position;
        }
        return PlaceSpeaker(at);
    }
    // Dialogue pasted ahead of dialogue simply joins the start of the following paragraph and
    // needs no preparation.
    if (!(next == SVElement::kDialogue && FirstParagraphIs(SVElement::kDialogue)))
        SVGalleyScrapText::PrepareInsertionPoint(&at.target, at.paragraphEnd);
    return at.paragraphEnd + 1;
}

// Writes the remembered speaker's cue into the target and returns the position behind it. Without
// a cue element in the host's list, the scrap is placed like ordinary text.
int SVSPScrapText::PlaceSpeaker(Placement& at)
{
    const SVElementList* elements = at.host.GetScrapHostElements();
    const SVElement* cue = elements ? elements->GetCharacterElement() : nullptr;
    if (!cue)
        return SVGalleyScrapText::PrepareInsertionPoint(&at.target, at.position);
    const std::string name = GetSpeakingCharacter();
    // The length is added to text positions, so it is counted in UTF-16 units; the string's byte
    // count can differ.
    const int nameLength = sv::UTF16Length(name);
    if (StartsWithBreak()) {
        // The cue goes between the two breaks and the scrap's own leading break closes it. At
        // position 50 with a four-letter name, the cue fills 51 to 55 and the paste goes to 55.
        at.Insert("\r\r", at.position);
        at.host.InsertElementParagraph(*cue, name, at.position + 1);
        return at.position + 1 + nameLength;
    }
    if (FirstParagraphIs(SVElement::kCharacter)) {
        // The scrap's own cue gives way to the speaker's.
        if (SVGalleyText* text = GetText()) {
            std::scoped_lock lock(text->GetMutex());
            const SVGenericRange<int> first = SVParagraphRangeSpec::ParagraphAt(text, 0, 0);
            if (first.end > 0)
                text->DeleteText(SVRangeSpec(0, first.end), 0);
        }
    }
    // The paragraph start is read before the preparation below changes the text.
    const int start = SVParagraphRangeSpec::ParagraphAt(&at.target, at.position, 1).start;
    SVGalleyScrapText::PrepareInsertionPoint(&at.target, at.position);
    at.Insert("\r", at.position);
    // At a paragraph start the cue goes before the new break; elsewhere the break first ends the
    // text on the left. For position 50 and a four-letter name, the paste goes to 55 or 56.
    const int a = at.position != start ? 1 : 0;
    at.host.InsertElementParagraph(*cue, name, at.position + a);
    return at.position + a + nameLength + 1;
}

// Handles a scrap whose last paragraph is dialogue copied only in part. The breaks go in at the
// returned position, so they end up behind the pasted text and part it from what follows.
int SVSPScrapText::PlaceOpenSpeech(Placement& at)
{
    if (StartsAtParagraphStart() && FirstParagraphIs(SVElement::kCharacter) && EndsWithBreak()) {
        at.Insert("\r\r", at.position);
        return at.position;
    }
    if (!StartsAtParagraphStart() && !FirstParagraphIs(SVElement::kCharacter)) {
        at.Insert("\r", at.position);
        return at.position;
    }
    return SVGalleyScrapText::PrepareInsertionPoint(&at.target, at.position);
}
