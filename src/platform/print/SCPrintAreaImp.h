#pragma once

#include "core/services/print/SVPrintAreaImp.h"

class SCPrintRecord;

// The print area over a print record (the shared one for the print factory's): the paper and
// page rectangles computed afresh from the record's page format, else from a page format with
// the usual margins made from its paper, in whole points with the paper at (0, 0). A record with
// neither, or whose page format is not usable, gives zero rectangles to Refresh (the paper cache
// then takes US Letter) and US Letter to the context and document forms. The record must
// outlive the object.
class SCPrintAreaImp : public SVPrintAreaImp {
public:
    explicit SCPrintAreaImp(SCPrintRecord& record) : mRecord(record) {}

    // The process-wide paper cache's paper, and that paper inset by 8 points.
    SVGenericRect<int> GetPaperRect() override;
    SVGenericRect<int> GetPrintableRect() override;
    // The page rectangle of the document's own record (its print spec's), else the shared one's.
    SVGenericRect<int> GetDocumentPageRect(SVDocument* document) override;
    // The forms of a job read the record of its context (an SCPrintContext); other contexts
    // answer their paper rectangle for paper and page.
    int GetTopMargin(SVPrintContextImp& context) override;
    int GetBottomMargin(SVPrintContextImp& context) override;
    SVGenericRect<int> GetPaperRect(SVPrintContextImp& context) override;
    SVGenericRect<int> GetPrintableRect(SVPrintContextImp& context) override;
    SVGenericRect<int> GetPageRect(SVPrintContextImp& context) override;
    void Refresh(SVGenericRect<int>& paperRect, SVGenericRect<int>& pageRect) override;

private:
    SCPrintRecord& mRecord;
};

namespace sv::platform {
// The record's paper at (0, 0) and its page relative to the paper in whole points, each edge
// rounded to the nearest point; false (and zero rectangles) when the record has no usable page
// format and no paper to make one from.
bool ReadRecordRects(SCPrintRecord& record, SVGenericRect<int>& paperRect, SVGenericRect<int>& pageRect);
} // namespace sv::platform
