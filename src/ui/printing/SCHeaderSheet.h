#pragma once

#include "model/pagination/dialogs/SVHeaderDialog.h"
#include "ui/printing/SCHeaderSheetDialogController.h"

#include <QPointer>

#include <memory>

class QWidget;

// The header and footer dialog as a window-modal sheet on a document window: the dialog's own
// part over the sheet's controller, which shows it and owns it. In title-page mode only the page,
// date and file-name fields are offered and the starting page is hidden. The sheet goes with its
// controller: when the document window closes or goes while it is up, it ends as Cancel and
// nothing is written. Main thread only.
class SCHeaderSheet : public SVHeaderDialog {
public:
    // Opens the sheet on the window for the owner text's header and footer, marking the document
    // modified on OK; answers its controller, or null (nothing shown) without a document.
    static SCHeaderSheetDialogController* Open(QWidget* ownerWindow, SVDocument* document, SVMultiPageText& ownerText,
                                               bool titlePageMode);

    SCHeaderSheet(SVDocument* document, SVMultiPageText& ownerText, bool titlePageMode);
    ~SCHeaderSheet() override;

    bool IsTitlePageMode() const { return mTitlePageMode; }
    SCHeaderSheetDialogController* GetController() const { return mController; }
    void SetController(SCHeaderSheetDialogController* controller) { mController = controller; }

    // The identifier of the controller's current tab; the options tab without one.
    std::string GetSelectedTabIdentifier() const override;

private:
    QPointer<SCHeaderSheetDialogController> mController;
    bool mTitlePageMode;
};

namespace sv::ui {

// The header and footer sheet of the document's front window (or its own window): the script
// document's, else the rich-text document's text; false for any other document.
bool OpenHeaderSheetForDocument(SVDocument& document);
// Lets the title page's windows open the sheet in title-page mode. Part of the interactive launch.
void InstallHeaderSheet();

} // namespace sv::ui
