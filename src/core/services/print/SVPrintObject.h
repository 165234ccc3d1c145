#pragma once

#include "core/services/print/SVPrintContext.h"

#include <string>

// The page loop of one print job over its context. Subclasses say how many pages there are,
// what each page draws and when the last one is done.
class SVPrintObject {
public:
    SVPrintObject(const SVPrintContext& context, const std::string& jobName);
    virtual ~SVPrintObject() = default;
    SVPrintObject(const SVPrintObject&) = delete;
    SVPrintObject& operator=(const SVPrintObject&) = delete;

    // The page loop: progress titled after GetName over 1 to GetPageCount; BeginPrint; then page
    // by page BeginPage, PrintPage, EndPage until PrintPage answers that it printed the last one
    // (PrintPage is asked at least once, also for no pages; the loop stops after the page count
    // plus one pages whatever PrintPage answers); EndPrint. An exception from a page ends the
    // loop with the alert "An unknown printing error has occurred." and does not propagate.
    // True only when the loop ended because nothing was left to print.
    virtual bool Print();
    virtual void BeginPrint() {}
    virtual void EndPrint() {}
    // Prints the page; true when it was the last.
    virtual bool PrintPage(int pageIndex) = 0;
    virtual std::string GetName() const = 0;
    virtual int GetPageCount() const = 0;

    // Begins the document under the job name (false, nothing printed, when it cannot begin),
    // runs Print and ends the document: true only when every page printed and the document
    // ended well.
    bool PrintDocument();

    const std::string& GetJobName() const { return mJobName; }
    SVPrintContext& GetContext() { return mContext; }
    int GetOption() const { return mOption; }

protected:
    void SetOption(int option) { mOption = option; }

private:
    std::string mJobName;
    SVPrintContext mContext;
    int mOption = 0;
};
