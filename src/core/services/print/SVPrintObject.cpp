/*
 * Drives a job from document to page: PrintDocument brackets Print, which brackets each PrintPage
 * call with a page scope and reports progress.
 */
#include "core/services/print/SVPrintObject.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVProgressTracker.h"
#include "core/services/print/SVPrintPageScope.h"
#include "core/strings/SVStringLookup.h"

#include <algorithm>

namespace {

// The progress title's prefix: the title is it, a blank and the job's name.
constexpr int kProgressTitleString = 65028;

constexpr char kPrintingErrorMessage[] = "An unknown printing error has occurred.";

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
        // Pages are counted from 1 for progress and from 0 for PrintPage. With a count of 3 the
        // bound is 4, so indexes 0 to 3 can be asked for; with 0 it is 1, so index 0 still is.
        for (int page = 1; !done && page <= bound; ++page) {
            SVPrintPageScope open(mContext);
            done = PrintPage(page - 1);
            open.End();
            progress.Update(page);
        }
    } catch (...) {
        // The last page may have set done before ending it or updating progress threw.
        done = false;
        ShowAlert(kPrintingErrorMessage, std::string(), 0);
    }
    progress.End();
    // Reached after a failed page too, so it pairs with BeginPrint.
    EndPrint();
    return done;
}

bool SVPrintObject::PrintDocument() {
    if (!mContext.BeginDocument(mJobName))
        return false;
    const bool printed = Print();
    // Called before the results are combined, so a failed Print still ends the document.
    const bool ended = mContext.EndDocument();
    return printed && ended;
}
