#pragma once

#include "core/geometry/SVGenericRange.h"
#include "model/keys/SVKeyHandler.h"

class SVRangeSpec;
class SVTextInterface;
class SVTextPane;

// The base of the caret navigators and selection extenders of a text pane: the questions they ask
// about characters and offsets of the pane's text and the two ways they move (put the caret
// somewhere, or move the selection's moving end). Offsets count UTF-16 units of the pane's text.
class SVTextNavigatorImp : public SVKeyHandler {
public:
    explicit SVTextNavigatorImp(SVTextPane* pane) : mPane(pane) {}

protected:
    SVTextPane* GetPane() const { return mPane; }
    // The pane's text; null without a pane or when the pane shows none.
    SVTextInterface* GetText() const;

    // U+0027, U+2018 and U+2019 belong to words; U+201C and U+201D are punctuation; any other
    // character is punctuation when it is ASCII punctuation.
    bool IsPunctuation(int offset) const;
    // ASCII white space other than the carriage return.
    bool IsBlank(int offset) const;
    bool IsDocumentStart(int offset) const;
    bool IsDocumentEnd(int offset) const;
    // The bounds of the paragraph holding the offset, without its end mark.
    bool IsParagraphStart(int offset) const;
    bool IsParagraphEnd(int offset) const;

    int GetDocumentEnd() const;
    int GetSelectionStart() const;
    // The end of the selection that moves while it is extended.
    int GetMovingEnd() const;
    SVGenericRange<int> GetParagraphAt(int offset) const;
    SVGenericRange<int> GetWordAt(int offset) const;
    SVGenericRange<int> GetLineAt(int offset) const;

    // Sets the pane's selection with redraw, brings it into view and posts "User Changed
    // Selection" with the text as sender; nothing without a pane.
    void MoveCaretTo(const SVRangeSpec& range);
    void MoveCaretTo(int offset);
    // Moves the selection's moving end by the count (with redraw), brings it into view and posts
    // "User Changed Selection".
    void ExtendSelectionBy(int count);
    // Moves the caret out of text hidden from view.
    void JumpOutOfHiddenText();
    void PostUserChangedSelection();

private:
    char16_t CharacterAt(int offset) const;

    SVTextPane* mPane;
};

// The handler of a navigation key that does nothing: the key is not consumed.
class SVNullNavigator : public SVTextNavigatorImp {
public:
    using SVTextNavigatorImp::SVTextNavigatorImp;
    bool HandleKey() override { return false; }
};
