#pragma once

#include "core/geometry/SVGenericRange.h"

#include <vector>

class SVAbstractParagraphRun;
class SVGalleyText;
class SVPositionSpec;

// The base of the managers that keep a text's paragraph runs: the text served (not owned) and
// whether changes of the run list are announced. The derived managers keep the runs themselves
// and follow every insertion and deletion of the text (TextChanged, called by the text after
// each shift of its offsets).
class SVAbstractParagraphDataMgr {
public:
    explicit SVAbstractParagraphDataMgr(SVGalleyText* text = nullptr) : mText(text) {}
    SVAbstractParagraphDataMgr(const SVAbstractParagraphDataMgr&) = delete;
    SVAbstractParagraphDataMgr& operator=(const SVAbstractParagraphDataMgr&) = delete;
    virtual ~SVAbstractParagraphDataMgr();

    SVGalleyText* GetText() const { return mText; }
    void SetText(SVGalleyText* text) { mText = text; }
    int GetNotify() const { return mNotify; }
    void SetNotify(int notify) { mNotify = notify; }

    // amount characters were inserted (amount > 0) or deleted (amount <= 0) at the position.
    virtual void TextChanged(int amount, const SVPositionSpec& at) = 0;
    // TextChanged at a fixed offset, as the text's shift hook tells every edit: a manager whose
    // TextChanged does more than follow the edit does the same here, without the position spec
    // the hook would otherwise make for each edit.
    virtual void TextChangedAt(int amount, int offset);
    // Posts "Paragraph Runs Changed" with the text as sender while announcing is on and there is a
    // text.
    virtual void RunsChanged();
    // Fits the run to the paragraph at a position and clears its state flag. The position is the
    // offset, or with extend the run's first offset, moved on by amount when the offset is that
    // first offset and the run is not empty. Positions outside the text are taken to its nearer
    // end; without a text nothing changes.
    virtual void ResetRunToParagraph(SVAbstractParagraphRun& run, bool extend, int amount, int offset);

    // The run of the paragraph at the position, or null.
    virtual SVAbstractParagraphRun* FindParagraphRun(const SVPositionSpec& at) = 0;
    // FindParagraphRun at a fixed offset, as a reader asks of each paragraph it reads, without a
    // position spec made for the question.
    virtual SVAbstractParagraphRun* FindParagraphRunAt(int offset);
    // The runs that meet the range, in order.
    virtual std::vector<SVAbstractParagraphRun*> GetParagraphRunsInRange(const SVGenericRange<int>& range) = 0;
    // Stores a copy of the run at the position and answers the stored run.
    virtual SVAbstractParagraphRun& AddParagraphRun(const SVAbstractParagraphRun& run, const SVPositionSpec& at) = 0;
    // A new run for the paragraph at the position, stored and answered.
    virtual SVAbstractParagraphRun& NewParagraphRun(const SVPositionSpec& at) = 0;
    // NewParagraphRun at a fixed offset, likewise.
    virtual SVAbstractParagraphRun& NewParagraphRunAt(int offset);

private:
    SVGalleyText* mText = nullptr;
    int mNotify = 1;
};
