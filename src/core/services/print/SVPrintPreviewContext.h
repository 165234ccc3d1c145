#pragma once

#include "core/services/print/SVPrintContextImp.h"

// A print context that draws into an existing graphics object (a preview's view) instead of a
// printer, so that a preview runs the same print objects and page drawing as printing. Every
// begin and end succeeds; the paper is the one given and never changes.
class SVPrintPreviewContext : public SVPrintContextImp {
public:
    // Keeps a copy of the graphics (sharing its platform implementation) and the paper.
    SVPrintPreviewContext(const SVGraphics& graphics, const SVGenericRect<int>& paperRect)
        : mGraphics(graphics), mPaperRect(paperRect) {}

    bool BeginDocument(const std::string&) override { return true; }
    bool EndDocument() override { return true; }
    void BeginPage() override {}
    void EndPage() override {}
    SVGraphics CreateGraphics() override { return mGraphics; }
    SVGenericRect<int> GetPageBounds() override { return GetPaperRect(); }
    SVGenericRect<int> GetPaperRect() override { return mPaperRect; }
    // The graphics' own current origin, so that drawing lands where the view already points.
    SVGenericPoint<int> GetOrigin() override { return mGraphics.GetOrigin(); }
    void SetPaperSize(const SVGenericRect<int>&) override {}
    bool IsFileDestination() override { return false; }

private:
    SVGraphics mGraphics;
    SVGenericRect<int> mPaperRect;
};
