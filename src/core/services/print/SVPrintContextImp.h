#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"
#include "core/graphics/SVGraphics.h"

#include <string>

// One open print or PDF job: a document of pages and a graphics surface for the current page.
// Rectangles are in points.
class SVPrintContextImp {
public:
    virtual ~SVPrintContextImp() = default;

    // Starts the job under the name; false when it cannot start.
    virtual bool BeginDocument(const std::string& jobName) = 0;
    // Ends the job; false when the platform reports a failure.
    virtual bool EndDocument() = 0;
    virtual void BeginPage() = 0;
    virtual void EndPage() = 0;
    // A graphics object drawing onto the current page.
    virtual SVGraphics CreateGraphics() = 0;
    // The page bounds: every implementation answers its paper rectangle.
    virtual SVGenericRect<int> GetPageBounds() = 0;
    virtual SVGenericRect<int> GetPaperRect() = 0;
    // Where page drawing must place its origin.
    virtual SVGenericPoint<int> GetOrigin() = 0;
    // Makes the job's paper exactly rect.width × rect.height points.
    virtual void SetPaperSize(const SVGenericRect<int>& rect) = 0;
    // The job goes to a file or a preview rather than a printer.
    virtual bool IsFileDestination() = 0;
    // The title of the document the job prints, for a file that records one; others ignore it.
    virtual void SetDocumentTitle(const std::string& /*title*/) {}
    // Completes the job's output once every print object has added its pages: a file context
    // writes its file and puts it in place, and answers false (leaving what was there before)
    // when it cannot. Printers and previews have nothing to complete.
    virtual bool Finish() { return true; }
};

// The context of a spec that is no platform's own: no job ever starts, nothing is drawn.
class SVNullPrintContextImp : public SVPrintContextImp {
public:
    bool BeginDocument(const std::string&) override { return false; }
    bool EndDocument() override { return false; }
    void BeginPage() override {}
    void EndPage() override {}
    // A new graphics object of the graphics factory (without a target).
    SVGraphics CreateGraphics() override;
    SVGenericRect<int> GetPageBounds() override { return {}; }
    SVGenericRect<int> GetPaperRect() override { return {}; }
    SVGenericPoint<int> GetOrigin() override { return {0, 0}; }
    void SetPaperSize(const SVGenericRect<int>&) override {}
    bool IsFileDestination() override { return false; }
};
