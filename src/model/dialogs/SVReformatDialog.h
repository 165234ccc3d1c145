#pragma once

#include "core/geometry/SVGenericRange.h"

#include <memory>

class SVSPText;
class SVTagModeStackToggle;

// The stepping of the reformat palette over the front script: one current paragraph (with its
// end mark), selected in the script so the writer sees it, and the palette's Next, Back, Delete
// and Choose Element. Tag mode is off while the palette is shown (Shown) and comes back as it was
// when it hides (Hidden). The platform says which script text is in front. Main thread only.
class SVReformatDialog {
public:
    static constexpr int kUnsetStart = 0x7fffffff;
    // The end-of-script alert's string.
    static constexpr int kEndOfScriptString = 395;

    SVReformatDialog();
    virtual ~SVReformatDialog();
    SVReformatDialog(const SVReformatDialog&) = delete;
    SVReformatDialog& operator=(const SVReformatDialog&) = delete;

    // The script text of the front window's script view; null when none is in front.
    virtual SVSPText* GetScriptText() const = 0;

    // The current paragraph becomes the one holding the offset; then it is selected.
    void ShowParagraph(int offset);
    // Selects the current paragraph without its end mark in the script; an empty paragraph that is
    // not the last is selected through its end mark.
    virtual void SelectCurrentParagraph();
    // The next paragraph; on the last one the end-of-script alert, then the first paragraph.
    void NextParagraph();
    // The paragraph before; the first stays the first.
    void PreviousParagraph();
    // Deletes the current paragraph with its end mark as one undo step; the one that followed it
    // becomes current.
    void DeleteParagraph();
    // Applies the element of the script's list to the current paragraph (one undo step through the
    // change-element command), then moves on; an index outside the list only moves on.
    void ChooseElement(int elementIndex);

    // Tag mode off while the palette is shown; put back when it hides. Nesting is ignored.
    void Shown();
    void Hidden();

    const SVGenericRange<int>& GetCurrentParagraph() const { return mCurrent; }

protected:
    // Makes the range the selection the writer sees; this base sets the script text's selection.
    virtual void SelectRange(SVSPText& text, const SVGenericRange<int>& range);

private:
    SVGenericRange<int> mCurrent{kUnsetStart, 0};
    std::unique_ptr<SVTagModeStackToggle> mTagModeOff;
};
