#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"
#include "core/graphics/SVGraphics.h"

#include <memory>
#include <string>

class SVPrintContextImp;

// A handle on one print job (copies share the job): forwards to the platform's context.
class SVPrintContext {
public:
    SVPrintContext() = default;
    explicit SVPrintContext(std::shared_ptr<SVPrintContextImp> imp) : mImp(std::move(imp)) {}

    // False without a context.
    bool BeginDocument(const std::string& jobName);
    bool EndDocument();
    void BeginPage();
    void EndPage();
    SVGenericRect<int> GetPageBounds();
    SVGenericPoint<int> GetOrigin();
    bool IsFileDestination();
    // SVPrintContextImp::SetDocumentTitle; nothing without a context.
    void SetDocumentTitle(const std::string& title);
    // SVPrintContextImp::Finish; false without a context.
    bool Finish();
    void SetPaperSize(const SVGenericRect<int>& rect);
    // The paper rectangle with x and y at 0.
    SVGenericRect<int> GetPaperSize();
    // The context's graphics for the current page with its drawing origin moved to GetOrigin.
    // Throws SVException without a context.
    SVGraphics GetGraphics();

    SVPrintContextImp* GetImp() const { return mImp.get(); }
    const std::shared_ptr<SVPrintContextImp>& GetSharedImp() const { return mImp; }

private:
    std::shared_ptr<SVPrintContextImp> mImp;
};
