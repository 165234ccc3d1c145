/*
 * Chooses the dialog for a report kind and makes the documents that reports are written into.
 * ShowReportDialog finds the widget behind the model's window, has MakeDialog build the kind's
 * controller on it and opens that. The two Create methods differ only in the flag they pass to
 * Make, which calls the injected maker and unwraps its result down to the model document. Failures
 * come back as null or an empty result, not as an exception thrown here.
 */
#include "ui/reports/SCReportFactory.h"

#include "model/documents/SVGalleyDocument.h"
#include "model/documents/SVReportKinds.h"
#include "model/windows/SVSplitViewState.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCNSDocument.h"
#include "platform/windows/SCWindow.h"
#include "ui/reports/SCCastReportDialogController.h"
#include "ui/reports/SCCharacterReportDialogController.h"
#include "ui/reports/SCLocationReportDialogController.h"
#include "ui/reports/SCSceneReportDialogController.h"
#include "ui/reports/SCScriptNotesDialogController.h"
#include "ui/reports/SCScriptReportDialogController.h"
#include "ui/reports/SCStatReportSheetController.h"
#include "ui/reports/SCTagsReportDialogController.h"
#include "ui/windows/SCSPWindow.h"

#include <QWidget>

#include <utility>

SCReportFactory::SCReportFactory(DocumentMaker maker) : mMaker(std::move(maker)) {}

// The new dialog deletes itself only after it has finished. One that is made but not opened has to
// be deleted by its parent or by the caller.
SCReportDialogController* SCReportFactory::MakeDialog(int kind, QWidget* parent, SVSPDocument* document) {
    namespace kinds = sv::reports;
    switch (kind) {
    case kinds::kSceneReport:
        return new SCSceneReportDialogController(parent, kind, document);
    case kinds::kLocationReport:
        return new SCLocationReportDialogController(parent, kind, document);
    case kinds::kScriptNoteReport:
        return new SCScriptNotesDialogController(parent, kind, document);
    case kinds::kScriptReport:
        return new SCScriptReportDialogController(parent, kind, document);
    case kinds::kCharacterReport:
        return new SCCharacterReportDialogController(parent, kind, document);
    case kinds::kCastReport:
        return new SCCastReportDialogController(parent, kind, document);
    case kinds::kStatisticsReport:
        return new SCStatReportSheetController(parent, kind, document);
    case kinds::kTagsReport:
        return new SCTagsReportDialogController(parent, kind, document);
    default:
        return nullptr;
    }
}

// A null window, a window of another class and one without a widget all end in the same silent
// return before a dialog is made. The dialog's parent is the top-level window around the widget,
// so it is modal to that whole window.
void SCReportFactory::ShowReportDialog(int kind, SVWindow* window, SVSPDocument* document) {
    auto* platformWindow = dynamic_cast<SCWindow*>(window);
    QWidget* widget = platformWindow ? platformWindow->GetWidget() : nullptr;
    if (!widget)
        return;
    // The dialog deletes itself once it has finished.
    if (SCReportDialogController* dialog = MakeDialog(kind, widget->window(), document))
        dialog->Open();
}

SVReportDocument SCReportFactory::CreateTextDocument() { return Make(false); }

SVReportDocument SCReportFactory::CreateScriptDocument() { return Make(true); }

// Goes from the maker's result to the platform document and on to the model document. A null on
// the way or a document of another type gives an empty result, so the caller has to check for one.
SVReportDocument SCReportFactory::Make(bool script) const {
    // Calling an empty std::function would throw, so a missing maker is treated like one that
    // could make nothing.
    SCNSDocument* made = mMaker ? mMaker(script) : nullptr;
    SCDocument* platform = made ? made->GetSCDocument() : nullptr;
    auto* document = platform ? dynamic_cast<SVGalleyDocument*>(platform->GetDocument()) : nullptr;
    if (!document)
        return {};
    // Skipped for rich text, whose window is left as the maker made it. A script whose window is
    // not an SCSPWindow skips it too, and its document is still returned.
    if (auto* window = script ? dynamic_cast<SCSPWindow*>(platform->GetDocumentWindow()) : nullptr) {
        // A report script opens with one pane, whatever the last script's split was.
        window->SetSplitViewState(SVSplitViewState());
        if (QWidget* shown = window->GetWidget())
            shown->show();
    }
    return {document, nullptr};
}
