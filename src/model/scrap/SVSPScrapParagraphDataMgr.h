#pragma once

#include "model/runs/SVSPParagraphDataMgr.h"

// The paragraph runs of a script scrap's text. Unlike the script text's manager it never
// announces changes of its runs, and an edit of its text only moves the runs (no list items are
// queued for a sync). Its stream form is the script manager's.
class SVSPScrapParagraphDataMgr : public SVSPParagraphDataMgr {
public:
    explicit SVSPScrapParagraphDataMgr(SVGalleyText* text = nullptr);
    ~SVSPScrapParagraphDataMgr() override;

    void UpdateArray(int delta, const SVPositionSpec& position) override;
    void TextChangedAt(int amount, int offset) override;

    // Destroys every run, without a notice.
    void RemoveAllRuns();
};
