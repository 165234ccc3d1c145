#pragma once

#include "core/kernel/SVAbstractSingleton.h"

class SVSPDocument;
class SVWindow;

// The way from a script document's report command to the reports, which sit above the
// documents: the reports install the launcher that shows a kind's dialog. Without one the
// command records its usage event and shows nothing.
class SVReportLauncher : public SVAbstractSingleton<SVReportLauncher> {
public:
    // The script's text of the empty-cast alert of the character report.
    static constexpr int kNoCharactersAlert = 201;

    // Shows the kind's dialog on the window for the document.
    virtual void ShowReportDialog(int kind, SVWindow* window, SVSPDocument* document) = 0;

    // The script document's report command: the kind's usage event; for the character report on
    // a script without characters the alert of string 201 and nothing more; then the kind's
    // dialog on the document's window. A value that is no report kind does nothing.
    static void RunReportCommand(SVSPDocument& document, int kind);
};
