#pragma once

#include "core/services/print/SVPrintAreaImp.h"

class SCPrintRecord;

// The print area over a print record (the shared one for the print factory's): the paper and
// page rectangles computed afresh from the record's page format, else from a page format with
// the usual margins made from its paper, in whole points with the paper at (0, 0). A record with
// neither, or whose page format is not usable, gives zero rectangles. The record must outlive
// the object.
class SCPrintAreaImp : public SVPrintAreaImp {
public:
    explicit SCPrintAreaImp(SCPrintRecord& record) : mRecord(record) {}

    void Refresh(SVGenericRect<int>& paperRect, SVGenericRect<int>& pageRect) override;

private:
    SCPrintRecord& mRecord;
};
