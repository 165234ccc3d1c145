#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/geometry/SVGenericRect.h"
#include "core/text/regions/SVRangeRegion.h"

#include <map>
#include <memory>
#include <string>

class SVGalleyText;
class SVTextDisplay;
class SVTextInterface;

// The Format Assistant's hold on the text it checks: a text display, paragraph moves and edits
// on its text through the selection, and the paragraphs the writer chose to ignore per problem.
// A walker follows the front text display (re-read on RefreshDisplay) unless it was made for one
// display, which it then keeps.
class SVParagraphWalker {
public:
    // Follows the display manager's front text display.
    SVParagraphWalker();
    // Keeps the given display (none: the walker works on nothing).
    explicit SVParagraphWalker(SVTextDisplay* display);
    ~SVParagraphWalker();
    SVParagraphWalker(const SVParagraphWalker&) = delete;
    SVParagraphWalker& operator=(const SVParagraphWalker&) = delete;

    bool HasDisplay() const { return mDisplay != nullptr; }
    SVTextDisplay* GetDisplay() const { return mDisplay; }
    // Reads the front display again (a walker made for one display keeps it); true when there is
    // one and it differs from the one held before.
    bool RefreshDisplay();
    SVGalleyText* GetText() const;
    // The element class of the paragraph at the selection; 0 for a text that is no script text,
    // and for the hidden classes (8, 9, 11) while hidden text is not shown.
    int GetElementType() const;
    // A new text holding the paragraph at the selection; null when that paragraph is empty and
    // ends at the end of the text.
    std::unique_ptr<SVTextInterface> CopyCurrentParagraph() const;
    // The plain text of the paragraph at the selection (with its end mark).
    std::string GetCurrentParagraphText(bool leaveOutObjects) const;
    // Replaces the paragraph at the selection by the text (one undo step).
    void ReplaceCurrentParagraph(SVTextInterface& replacement);
    // Removes the paragraph at the selection (one undo step); the caret goes one character before
    // where it began. Ignored ranges after it move back with the text.
    void DeleteCurrentParagraph();
    // Removes `count` units at the start of the paragraph at the selection in place (one undo
    // step), so that anchors, tracked changes and paragraph data stay; the caret goes one
    // character before the paragraph.
    void DeleteAtParagraphStart(int count);
    // Selects the next (or previous) paragraph, wrapping around at the text ends.
    SVGenericRange<int> MoveToParagraph(bool forward);
    // Selects the paragraph at the selection, stepping forward over hidden paragraphs while hidden
    // text is not shown, at most once round the text.
    SVGenericRange<int> SelectCurrentParagraph();
    // The display takes the walk's selection moves without drawing; EndWalk draws once and, with a
    // rectangle of some size, scrolls the selection into view.
    void BeginWalk();
    void EndWalk(const SVGenericRect<int>& keepVisibleIn);
    void BeginUpdate() { BeginWalk(); }
    void EndUpdate(const SVGenericRect<int>& keepVisibleIn) { EndWalk(keepVisibleIn); }
    int GetTextSize() const;
    SVGenericRange<int> GetSelection() const;
    void SelectRange(const SVGenericRange<int>& range);

    void Ignore(const std::string& problem, const SVGenericRange<int>& range);
    bool IsIgnored(const std::string& problem, const SVGenericRange<int>& range) const;

private:
    SVGenericRange<int> ParagraphAt(int offset) const;
    void MoveIgnoredAfterRemoval(const SVGenericRange<int>& removed);

    bool mFollowsFront;
    SVTextDisplay* mDisplay = nullptr;
    std::map<std::string, SVRangeRegion> mIgnored;
};

// The name the script utilities give the walker.
using SVProofreaderContext = SVParagraphWalker;
