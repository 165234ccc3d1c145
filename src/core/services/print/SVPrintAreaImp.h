#pragma once

#include "core/geometry/SVGenericRect.h"

class SVDocument;
class SVPrintContextImp;

// The platform's view of a page setup, made by the print factory. Rectangles are in points: the
// paper is {0, 0, paper width, paper height}; the printable rectangle is the paper inset by 8
// points on every side; the page is the imageable area relative to the paper's top-left corner.
// The forms without a context read the application's shared page setup (through the paper
// cache), the context forms that job's page setup.
class SVPrintAreaImp {
public:
    virtual ~SVPrintAreaImp() = default;

    virtual SVGenericRect<int> GetPaperRect() = 0;
    virtual SVGenericRect<int> GetPrintableRect() = 0;
    // The page rectangle of the document's own page setup.
    virtual SVGenericRect<int> GetDocumentPageRect(SVDocument* document) = 0;
    // The unprintable band at the top of the job's sheet, and paper bottom minus imageable
    // bottom, in whole points.
    virtual int GetTopMargin(SVPrintContextImp& context) = 0;
    virtual int GetBottomMargin(SVPrintContextImp& context) = 0;
    virtual SVGenericRect<int> GetPaperRect(SVPrintContextImp& context) = 0;
    virtual SVGenericRect<int> GetPrintableRect(SVPrintContextImp& context) = 0;
    virtual SVGenericRect<int> GetPageRect(SVPrintContextImp& context) = 0;

    // Reads the paper and page rectangles of the shared page setup afresh.
    virtual void Refresh(SVGenericRect<int>& paperRect, SVGenericRect<int>& pageRect) = 0;
};
