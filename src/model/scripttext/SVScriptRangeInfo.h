#pragma once

#include "core/geometry/SVGenericRange.h"

class SVElement;
class SVRangeSpec;
class SVSPText;
class SVSPTextOwner;

// A range of the script text resolved once, with questions about its ends in script terms: the
// paragraphs and elements it starts and ends in, whether it starts or ends on a paragraph break.
// Before Delete removes a selection the range is adjusted so that deleting across a cue, a
// parenthetical and the dialogue below them leaves a well-formed speech. Paragraphs here are
// whole (with their break): the start paragraph runs from PS.start to PS.end, and its break
// sits at PS.end - 1.
class SVScriptRangeInfo {
public:
    // The text's selection.
    explicit SVScriptRangeInfo(SVSPText& text);
    SVScriptRangeInfo(SVSPText& text, const SVRangeSpec& range);

    const SVGenericRange<int>& GetRange() const { return mRange; }
    SVSPText& GetText() const { return *mText; }
    // The script that owns the text; null for a text without one.
    SVSPTextOwner* GetScript() const;

    SVGenericRange<int> GetStartParagraph() const;
    SVGenericRange<int> GetEndParagraph() const;
    bool IsAtDocumentStart() const { return mRange.start == 0; }
    bool EndsInLastParagraph() const;
    bool StartsWithBreak() const;
    bool EndsWithBreak() const;

    const SVElement* GetStartElement() const;
    // At the end, or before it when the range ends with a break.
    const SVElement* GetEndElement() const;
    // The element of the paragraph after the end paragraph; null when that is the last.
    const SVElement* GetElementAfterEnd() const;
    // A cue the range does not start on the break of, or a parenthetical.
    bool StartsInCueOrParenthetical() const;

    // The Delete key's adjustment: a range ending inside a dialogue or a parenthetical that
    // starts in a cue or parenthetical keeps the paragraphs apart (and the parentheses).
    void AdjustDeleteRange();
    // Deletes the end's part of the range beyond the start paragraph directly (one undo
    // report), so that the key removes only the rest of the start paragraph.
    void DeleteBeyondStartParagraph();
    void AdjustParenthetical();

    // The end leaves a paragraph it only touches at its start; the start leaves a break it
    // sits on.
    void TrimToParagraphBreaks();
    // The start goes to its paragraph's start, and with the flag one before it (unless at 0).
    // Answers whether the start was 0.
    bool ExtendStartToParagraph(bool includePreviousBreak);
    bool ContainsSceneHeading() const;
    bool ContainsDialogue() const;

private:
    int TypeAt(int offset) const;
    int TypeOf(const SVElement* element) const;
    bool ContainsType(int type) const;
    char16_t CharacterAt(int offset) const;

    SVGenericRange<int> mRange{kUnresolvedRangeStart, 0};
    SVSPText* mText;
};
