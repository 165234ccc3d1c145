#pragma once

#include "core/geometry/SVGenericDimension.h"
#include "core/geometry/SVGenericRect.h"

#include <memory>

class SVDocument;
class SVPrintAreaImp;
class SVPrintContext;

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

    // The implementation's own answers (zero rectangles and margins without one); the context
    // forms read that job's page setup.
    SVGenericRect<int> GetImpPaperRect() const;
    SVGenericRect<int> GetImpPrintableRect() const;
    SVGenericRect<int> GetDocumentPageRect(SVDocument* document) const;
    int GetTopMargin(const SVPrintContext& context) const;
    int GetBottomMargin(const SVPrintContext& context) const;
    SVGenericRect<int> GetPaperRect(const SVPrintContext& context) const;
    SVGenericRect<int> GetPrintableRect(const SVPrintContext& context) const;
    SVGenericRect<int> GetPageRect(const SVPrintContext& context) const;

    // The current printer's paper size in whole points (the print factory's paper query).
    // Throws SVNoDefaultPrinterException when there is no default printer or no print factory.
    SVGenericDimension<int> GetPaperSize() const;

    // The rectangle inset by kPrintableInset on each side.
    static SVGenericRect<int> InsetRect(const SVGenericRect<int>& rect);

private:
    std::shared_ptr<SVPrintAreaImp> mImp;

    void ComputeIfNeeded() const;
};
