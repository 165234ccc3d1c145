#pragma once

#include <memory>
#include <string>

class SVPrintContextImp;

// A page setup and the page range chosen for it (an empty range is every page). The platform's
// spec makes the contexts that print with that setup.
class SVPrintSpecImp {
public:
    virtual ~SVPrintSpecImp() = default;

    virtual std::unique_ptr<SVPrintContextImp> CreatePrintContext() = 0;
    // The stored range.
    virtual std::string GetPageRange() const { return mPageRange; }
    virtual void SetLandscape() {}
    // Width and height in inches.
    virtual void SetPaperSize(double width, double height) {
        (void)width;
        (void)height;
    }

    void SetPageRange(const std::string& range) { mPageRange = range; }

private:
    std::string mPageRange;
};

// The spec that no platform made: its contexts are SVNullPrintContextImp.
class SVNullPrintSpecImp : public SVPrintSpecImp {
public:
    std::unique_ptr<SVPrintContextImp> CreatePrintContext() override;
};
