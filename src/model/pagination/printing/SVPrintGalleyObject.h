#pragma once

#include "core/services/print/SVPageNavigator.h"
#include "core/services/print/SVPrintObject.h"
#include "model/pagination/printing/SVPageBackdrop.h"

#include <memory>
#include <string>

class SVBandCopyScope;
class SVGalleyText;

// The print object of any paged text: the pages the page range names, forwards, each drawn with
// its backdrop and watermark (a paginated text's) by the print-page routine (no title page, no
// filters, no options).
class SVPrintGalleyObject : public SVPrintObject {
public:
    // The navigator is built over the text's page count, forwards, with the range and the
    // text's page-label lookup. The text must outlive the object.
    SVPrintGalleyObject(const SVPrintContext& context, const std::string& jobName, SVGalleyText& text,
                        const std::string& pageRange);
    ~SVPrintGalleyObject() override;

    // A paginated text's header and footer are copied once for the job, not for every page.
    void BeginPrint() override;
    void EndPrint() override;

    // Prints the navigator's current page (the index is not used: the navigator decides) and
    // moves on; true when no page is left. With no page left, nothing is drawn.
    bool PrintPage(int pageIndex) override;
    std::string GetName() const override;
    // The pages the navigator prints.
    int GetPageCount() const override { return mNavigator.CountIncluded(); }

    const SVPageNavigator& GetNavigator() const { return mNavigator; }

private:
    SVGalleyText& mText;
    SVPageNavigator mNavigator;
    std::unique_ptr<SVBandCopyScope> mBandCopies;
    SVPageBackdrop mBackdrop;
};
