#include "core/services/print/SVPrintObject.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVProgressTracker.h"
#include "core/strings/SVStringLookup.h"

#include <algorithm>

namespace {

// The progress title's prefix: the title is it, a blank and the job's name.
constexpr int kProgressTitleString = 65028;

constexpr char kPrintingErrorMessage[] = "An unknown printing error has occurred.";

// Ends a begun page when a page's drawing throws, so that the context's pages stay paired.
class OpenPrintPage {
public:
    explicit OpenPrintPage(SVPrintContext& context) : mContext(context) { mContext.BeginPage(); }
    ~OpenPrintPage() {
        if (mEnded)
            return;
        try {
            mContext.EndPage();
        } catch (...) {
            // The page's own failure is the one reported.
        }
    }
    OpenPrintPage(const OpenPrintPage&) = delete;
    OpenPrintPage& operator=(const OpenPrintPage&) = delete;
    void End() {
        mEnded = true;
        mContext.EndPage();
    }

private:
    SVPrintContext& mContext;
    bool mEnded = false;
};

} // namespace

SVPrintObject::SVPrintObject(const SVPrintContext& context, const std::string& jobName)
    : mJobName(jobName), mContext(context) {}

bool SVPrintObject::Print() {
    SVProgressTracker progress;
    const int count = GetPageCount();
    progress.Start(GetStringResourceText(kProgressTitleString) + " " + GetName(), false, count, false);
    BeginPrint();
    bool done = false;
    try {
        // A page loop that never hears of its last page still ends.
        const int bound = std::max(count, 0) + 1;
        for (int page = 1; !done && page <= bound; ++page) {
            OpenPrintPage open(mContext);
            done = PrintPage(page - 1);
            open.End();
            progress.Update(page);
        }
    } catch (...) {
        done = false;
        ShowAlert(kPrintingErrorMessage, std::string(), 0);
    }
    progress.End();
    EndPrint();
    return done;
}

bool SVPrintObject::PrintDocument() {
    if (!mContext.BeginDocument(mJobName))
        return false;
    const bool printed = Print();
    const bool ended = mContext.EndDocument();
    return printed && ended;
}
