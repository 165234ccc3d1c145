#pragma once

#include "model/reports/SVReportFactory.h"

#include <functional>

class QWidget;
class SCNSDocument;
class SCReportDialogController;

// The report factory of the program with windows: a kind's dialog opens window-modal on the
// script's window, and a report is written into a new untitled document with its window, made
// through the application's document controller: a rich-text window, or a script window with
// one pane.
class SCReportFactory : public SVReportFactory {
public:
    // Makes a new untitled document with its window shown (a script with the flag, else rich
    // text) and answers it; null when none could be made.
    using DocumentMaker = std::function<SCNSDocument*(bool script)>;

    explicit SCReportFactory(DocumentMaker maker);

    // Nothing for a window that is not one of the program's, or for a kind without a dialog.
    void ShowReportDialog(int kind, SVWindow* window, SVSPDocument* document) override;
    SVReportDocument CreateTextDocument() override;
    SVReportDocument CreateScriptDocument() override;

    // The kind's dialog on the parent, not yet open; null for a kind without one.
    static SCReportDialogController* MakeDialog(int kind, QWidget* parent, SVSPDocument* document);

private:
    SVReportDocument Make(bool script) const;

    DocumentMaker mMaker;
};
