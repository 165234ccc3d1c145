#pragma once

#include "model/revisions/compare/SVCompareSequences.h"

#include <memory>
#include <string>

class SVBaseProgressDialog;
class SVScript;
class SVSPText;

namespace sv::compare {

// Compares two scripts and writes the outcome into the empty script text of a third document:
// the text of both in reading order, what only the first script has red and struck out, what
// only the second has blue, what both share black, all on white. Paragraphs are lined up first;
// a stretch where both scripts have paragraphs the other lacks is lined up word by word. The
// outcome is plain character formatting: the result carries no revision marks and no tracked
// changes, whatever the result document's revision mode and tracking.
class SVCompareDocument {
public:
    // Run kinds: the sides of the compared elements.
    enum RunKind : int { kOnlySecond = kSecondScript, kOnlyFirst = kFirstScript, kCommon = kBothScripts };

    SVCompareDocument(SVScript* first, SVScript* second, SVSPText* result);
    virtual ~SVCompareDocument();
    SVCompareDocument(const SVCompareDocument&) = delete;
    SVCompareDocument& operator=(const SVCompareDocument&) = delete;

    // Runs the comparison and finishes the result text; false when cancelled. Called once.
    bool Compare();
    // Shows the text on the progress display.
    virtual void SetStatus(const std::string& text);
    bool IsCancelled() const;

private:
    struct Run {
        SVScript* script = nullptr;
        int start = 0;
        int end = 0;
        int kind = kCommon;
        bool lastOfDocument = false;
        bool paragraphLevel = false;
    };

    bool CompareAll();
    void MergeElementLists();
    template <class Element>
    bool CompareSequences(SVSequence<Element>& a, SVSequence<Element>& b, int mode);
    bool CompareRanges(const SVGenericRange<int>& first, const SVGenericRange<int>& second);
    template <class Element>
    bool ProcessGap(const SVSequence<Element>& a, std::size_t& ia, const SVSequence<Element>& b, std::size_t& ib,
                    const SVSequence<Element>& c, std::size_t ic, int fromA, int fromB);
    template <class Element>
    void CopyGapRun(const SVSequence<Element>& x, std::size_t& ix, const SVSequence<Element>& c, std::size_t ic,
                    int kind);
    template <class Element>
    void CopyRun(const SVSequence<Element>& x, std::size_t first, std::size_t end, int kind);
    void FlushRun();
    void FormatRun(int kind, const SVGenericRange<int>& range);
    void ClearRevisionMarks();
    std::string GetStatusText() const;

    SVScript* mFirst;
    SVScript* mSecond;
    SVSPText* mResult;
    std::unique_ptr<SVBaseProgressDialog> mProgress;
    int mMode = 0;
    // Consecutive runs of one kind that follow each other in their source are copied as one.
    Run mPending;
    bool mHasPending = false;
    // The last copied run ended with the paragraph end added after a script's last paragraph.
    bool mEndsWithAddedBreak = false;
};

} // namespace sv::compare
