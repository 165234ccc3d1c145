#pragma once

#include "core/services/print/SVPrintContextImp.h"

#include <memory>
#include <string>

class SCPrintRecord;

// A print job on the print session open on a record (QPrinter): documents and pages begun and
// ended without dialogs, drawn through the session's painter in points.
class SCPrintContext : public SVPrintContextImp {
public:
    explicit SCPrintContext(std::shared_ptr<SCPrintRecord> record);

    // The name without its last extension goes to the printer as the document name; false
    // without an open session on the record or when the session cannot begin.
    bool BeginDocument(const std::string& jobName) override;
    bool EndDocument() override;
    void BeginPage() override;
    void EndPage() override;
    // Over the session's painter, bounds the paper's (turned in landscape); without a page being
    // drawn a graphics object without a target, which draws nothing.
    SVGraphics CreateGraphics() override;
    SVGenericRect<int> GetPageBounds() override { return GetPaperRect(); }
    // The process-wide paper cache's paper.
    SVGenericRect<int> GetPaperRect() override;
    // The painter draws from the imageable area's corner; page drawing is in paper co-ordinates,
    // so the origin is the paper's corner as seen from there (minus the sheet's margins).
    SVGenericPoint<int> GetOrigin() override;
    // Stores the rectangle as the process-wide paper and installs a paper of exactly its size.
    void SetPaperSize(const SVGenericRect<int>& rect) override;
    // The session's printer writes a file (a PDF file or a preview). There are no named PDF
    // services to tell apart here: any output file or PDF output is a file destination.
    bool IsFileDestination() override;

    SCPrintRecord& GetRecord() const { return *mRecord; }

    // The job name a printer is given: everything from the last "." on is dropped.
    static std::string JobNameWithoutExtension(const std::string& name);

protected:
    std::shared_ptr<SCPrintRecord> mRecord;
};
