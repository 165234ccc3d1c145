#pragma once

#include "core/services/print/SVPrintContext.h"

#include <memory>
#include <string>

class SVPrintSpecImp;

// A handle on a page setup with its page range; copies share the setup.
class SVPrintSpec {
public:
    SVPrintSpec() = default;
    explicit SVPrintSpec(std::shared_ptr<SVPrintSpecImp> imp) : mImp(std::move(imp)) {}

    // A context of the spec's setup; a context of SVNullPrintContextImp without a spec.
    SVPrintContext CreatePrintContext() const;
    // Empty (every page) without a spec.
    std::string GetPageRange() const;
    void SetPageRange(const std::string& range);
    void SetLandscape();
    // Width and height in inches.
    void SetPaperSize(double width, double height);

    const std::shared_ptr<SVPrintSpecImp>& GetImp() const { return mImp; }

private:
    std::shared_ptr<SVPrintSpecImp> mImp;
};
