#pragma once

#include "core/geometry/SVGenericDimension.h"
#include "core/geometry/SVGenericRect.h"

#include <memory>

// The platform's view of the shared page setup, made by the print factory. Rectangles are in
// points: the paper is {0, 0, paper width, paper height}; the page is the printable (imageable)
// area relative to the paper's top-left corner.
class SVPrintAreaImp {
public:
    virtual ~SVPrintAreaImp() = default;

    // Reads the paper and page rectangles of the shared page setup afresh.
    virtual void Refresh(SVGenericRect<int>& paperRect, SVGenericRect<int>& pageRect) = 0;
};

// Paper geometry of the current print setup, cached for the whole process and shared by every
// instance: cheap to make on the stack wherever paper geometry is needed. The first query (and
// the first after ForgetPaperRect) reads the platform's paper; a paper narrower than 288 points
// (no paper at all included) is replaced by US Letter. Main thread only.
class SVPrintAreaInfo {
public:
    // Asks the print factory for its implementation; without a factory the paper is Letter.
    SVPrintAreaInfo();
    virtual ~SVPrintAreaInfo();
    SVPrintAreaInfo(const SVPrintAreaInfo&) = default;
    SVPrintAreaInfo& operator=(const SVPrintAreaInfo&) = default;

    // The inset of the printable rectangle from the paper on every side.
    static constexpr int kPrintableInset = 8;

    SVGenericRect<int> GetPaperRect() const;
    // The paper inset by kPrintableInset on each side.
    SVGenericRect<int> GetPrintableRect() const;
    SVGenericRect<int> GetPageRect() const;
    // Paper := rect and printable := rect inset; the page rectangle and the computed flag stay.
    void SetPaperRect(const SVGenericRect<int>& rect);
    // The next query reads the platform's paper again.
    void ForgetPaperRect();

    // The current printer's paper size in whole points (the print factory's paper query).
    // Throws SVNoDefaultPrinterException when there is no default printer or no print factory.
    SVGenericDimension<int> GetPaperSize() const;

    // The rectangle inset by kPrintableInset on each side.
    static SVGenericRect<int> InsetRect(const SVGenericRect<int>& rect);

private:
    std::shared_ptr<SVPrintAreaImp> mImp;

    void ComputeIfNeeded() const;
};
