/*
 * Replaces each dialog with a line of text and an immediate answer, so that no call waits for
 * input. The alert and sheet methods share WriteLine for the output, and the two alert methods
 * share DoNothingAnswer for the result.
 */
#include "model/app/SVHeadlessDialogFactory.h"

#include <iostream>

namespace {

// The text on one line: control characters (line breaks, tabs, escapes) become blanks, so that
// outside text cannot add lines or move the terminal's cursor.
std::string OneLine(const std::string& text) {
    std::string line = text;
    // The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 letters, would
    // be negative there and be blanked as well. Each control character gives its own blank, so
    // "a\r\nb" keeps its length of four.
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = ' ';
    return line;
}

} // namespace

SVHeadlessDialogFactory::SVHeadlessDialogFactory() : mOut(std::cerr) {}

SVHeadlessDialogFactory::SVHeadlessDialogFactory(std::ostream& out) : mOut(out) {}

// A kind that is not listed falls to Cancel, as do the alerts that have a Cancel button.
int SVHeadlessDialogFactory::DoNothingAnswer(int kind) {
    switch (kind) {
    case kAlertOK:
        return kAlertResultOK;
    case kAlertYesNo:
        return kAlertResultNo;
    default:
        return kAlertResultCancel;
    }
}

void SVHeadlessDialogFactory::WriteLine(const std::string& message, const std::string& informative) {
    std::string line = "Alert: " + OneLine(message);
    if (!informative.empty())
        line += " " + OneLine(informative);
    // std::endl flushes, so the line is out before the caller gets its answer.
    mOut << line << std::endl;
}

int SVHeadlessDialogFactory::ShowAlert(const std::string& message, const std::string& informative, int buttonSet,
                                       const std::shared_ptr<SVDialogTypeImp>&, SVWindow*, const std::string&,
                                       const std::string&, const std::string&) {
    WriteLine(message, informative);
    return DoNothingAnswer(buttonSet);
}

void SVHeadlessDialogFactory::RunAlertAsync(const std::string& message, const std::string& informative, int kind,
                                            const std::shared_ptr<SVDialogTypeImp>&, SVWindow*, const std::string&,
                                            const std::string&, AlertCompletion completion) {
    WriteLine(message, informative);
    // The completion runs inside this call, before it returns, so the caller must have its state
    // ready beforehand. An empty completion is allowed.
    if (completion)
        completion(DoNothingAnswer(kind));
}

// Answers 0 whichever buttons are enabled; the caption and the button titles are not written.
int SVHeadlessDialogFactory::RunSheetAlert(const std::string&, const std::string& message,
                                           const std::string& informative, const std::string&, const std::string&,
                                           const std::string&, bool, bool, bool, SVWindow*, SheetCompletion) {
    WriteLine(message, informative);
    return 0;
}
