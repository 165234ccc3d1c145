#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/geometry/SVGenericRect.h"
#include "model/formatassistant/SVParagraphWalker.h"

#include <string>

class SVTextDisplay;

// The Format Assistant's check of a script's paragraphs for five formatting problems, walking the
// text by moving its selection. Problem texts are the main string set's texts and serve as the
// problems' identities (ignore map, corrections, fixes).
class SVProofreader : public SVParagraphWalker {
public:
    // Works on the front text display.
    explicit SVProofreader(bool endUpdateWhenDestroyed);
    // Works on the given display only (none: checks nothing).
    SVProofreader(SVTextDisplay* display, bool endUpdateWhenDestroyed);
    ~SVProofreader();

    void Reset();
    // Searches from the paragraph after the selection round to it; answers the problem text, the
    // finished text (a full round without a problem) or the no-problem text.
    std::string FindNext(bool backward, const SVGenericRect<int>& keepVisibleIn);
    std::string FindNextProblem(bool backward, const SVGenericRect<int>& keepVisibleIn)
    {
        return FindNext(backward, keepVisibleIn);
    }
    std::string CheckCurrent();
    std::string GetCorrection();
    // Refused on a text secured against edits.
    void FixCurrent();
    void Fix() { FixCurrent(); }
    void IgnoreCurrent();
    void Ignore() { IgnoreCurrent(); }
    bool CanFixCurrent();
    bool HasReportableProblem() const;
    bool IsCurrentRuleDisabled() const;
    void DisableCurrentRule();
    void DeleteCurrentParagraph();

    bool GetNoEmptyElement() const { return mNoEmptyElement; }
    void SetNoEmptyElement(bool on) { mNoEmptyElement = on; }
    bool GetNoInitialSpace() const { return mNoInitialSpace; }
    void SetNoInitialSpace(bool on) { mNoInitialSpace = on; }
    bool GetCharHaveDlg() const { return mCharHaveDlg; }
    void SetCharHaveDlg(bool on) { mCharHaveDlg = on; }
    bool GetNoConsecDlg() const { return mNoConsecDlg; }
    void SetNoConsecDlg(bool on) { mNoConsecDlg = on; }
    bool GetCharPrecedeDlg() const { return mCharPrecedeDlg; }
    void SetCharPrecedeDlg(bool on) { mCharPrecedeDlg = on; }

    int GetCurrentParagraphEnd();
    void SelectFinishPosition();

    const std::string& GetProblem() const { return mProblem; }
    bool IsFinished() const { return mFinished; }
    const SVGenericRange<int>& GetCurrentRange() const { return mCurrent; }

    // The texts of the pass, by index in the main string set.
    static std::string Text(int index);

private:
    void Check();
    bool Skips(bool flag, int problemIndex) const;
    bool FailsEmpty() const;
    bool FailsInitialSpace() const;
    bool FailsCharacterPrecedes();
    bool FailsCharacterHasDialogue();
    bool FailsConsecutiveDialogue();
    bool* RuleFlagOf(const std::string& problem);
    const bool* RuleFlagOf(const std::string& problem) const;
    bool SameDisplayAsBefore();

    std::string mProblem;
    std::string mParagraph;
    bool mHasParagraph = false;
    SVGenericRange<int> mCurrent;
    int mElementType = -1;
    bool mEndUpdateWhenDestroyed;
    bool mNoEmptyElement = true;
    bool mNoInitialSpace = true;
    bool mCharHaveDlg = true;
    bool mNoConsecDlg = true;
    bool mCharPrecedeDlg = true;
    bool mFinished = true;
    SVGenericRange<int> mFinish;
};
