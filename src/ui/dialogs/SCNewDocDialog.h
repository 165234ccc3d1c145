#pragma once

#include "core/files/SVFileSpec.h"
#include "model/dialogs/SVTemplateCatalogue.h"

#include <memory>

class SCNewDocDialogController;

// The new-document dialog: it makes and owns its window, loaded at once (catalogue built, the
// default category and template selected), which runs application-modally or is driven without
// being shown (a writing format, then OpenSelectedTemplate).
class SCNewDocDialog {
public:
    // The notification posted before the dialog is shown (the launch window closes on it).
    static constexpr char kBeingShown[] = "new doc dialog is being shown";

    // Over the application's template folders, or the given ones.
    SCNewDocDialog();
    explicit SCNewDocDialog(SVTemplateCatalogue::Folders folders);
    virtual ~SCNewDocDialog();
    SCNewDocDialog(const SCNewDocDialog&) = delete;
    SCNewDocDialog& operator=(const SCNewDocDialog&) = delete;

    // Runs the window in the application's modal loop until an action ends it.
    virtual void RunModal();
    // Apply mode: accepting hands the template to the caller instead of opening it.
    virtual void SetApplyToCurrentDoc();
    // The template chosen in apply mode or by browsing; empty when none.
    virtual SVFileSpec GetTemplateFileSpec();
    // Titles the accept button "Apply".
    virtual void SetApplyButtonTitle();
    // Selects the template of a writing format; other codes leave the selection.
    virtual void SelectTemplateFromFormat(int code);
    // Opens the template of the selected row (the no-template alert without one).
    virtual bool OpenSelectedTemplate();

    SCNewDocDialogController& GetController() const { return *mController; }

    // File > New from Template: posts kBeingShown, runs a dialog and destroys it.
    static void ShowNewDocDialog();
    // The template to apply to the current document, chosen in a dialog in apply mode; empty when
    // the writer cancelled or chose nothing.
    static SVFileSpec ChooseTemplateToApply();

private:
    std::unique_ptr<SCNewDocDialogController> mController;
};
