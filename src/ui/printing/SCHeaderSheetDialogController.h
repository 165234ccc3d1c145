#pragma once

#include "core/services/notify/SVObserver.h"
#include "model/pagination/dialogs/SVHeaderDialog.h"
#include "platform/commands/SCCommandValidator.h"
#include "platform/commands/SCResponder.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class SCHeaderFooterViewController;
class SCHeaderSheet;
class SCUndoManager;

// The window of the header and footer sheet: a window-modal dialog on the document window with
// the tabs "Header" and "Footer" (an editor each) and "Options" (the header and footer shown, each
// on the first page or not, and the first page's number, digits only). It owns the sheet.
//
// Switching to a text tab empties the undo history and puts the focus in that editor; Undo and
// Redo (the window's undo bridge) act on the tab shown. OK applies the texts, then the options:
// an emptied number field keeps the number the script had. Cancel, or the document window closing
// or going away while the sheet is up, ends it without writing anything. Every command that
// reaches the sheet is disabled, and the document's save, print and export actions do nothing
// while it is up. The window's Undo and Redo actions (with their shortcuts) follow the history as
// it grows. The window deletes itself when it ends. Main thread only.
class SCHeaderSheetDialogController : public QDialog, public SCResponder, public SCCommandValidator, public SVObserver {
    Q_OBJECT
public:
    // The document actions that do nothing while the sheet is up.
    static constexpr std::array<const char*, 8> kIdleActions{
        "saveDocument", "saveDocumentAs", "backup", "revertDocumentToSaved",
        "saveDocumentTo", "saveAsPDF", "printDocument", "printPreviewDialogue"};

    SCHeaderSheetDialogController(std::unique_ptr<SCHeaderSheet> dialog, QWidget* ownerWindow);
    ~SCHeaderSheetDialogController() override;

    SCHeaderSheet* GetDialog() const { return mDialog.get(); }
    SCUndoManager* WindowWillReturnUndoManager() const { return mFMUndoMgr.get(); }
    SCHeaderFooterViewController* GetHeaderEditor() const { return mHeaderController.get(); }
    SCHeaderFooterViewController* GetFooterEditor() const { return mFooterController.get(); }
    QTabWidget* GetMultiPanelView() const { return mMultiPanelView; }
    // The identifier of the tab shown.
    std::string SelectedTabIdentifier() const;
    // The options as the controls now hold them.
    const SVHeaderDialog::Options& GetOptions() const { return mOptions; }

    // OK: the texts and the options are written, then the sheet ends.
    void DoOk();
    // Cancel: the sheet ends.
    void Cancel();

    void UpdateCommand(SVCommandUIObject& item) override;
    // A new step in either text's history: the Undo and Redo actions follow it.
    void Notify(const SVNotification& notification) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    QWidget* BuildOptionsTab();
    void UpdateDefaultState();
    void InitOptionTab();
    void TabSelected(int index);
    void ChangeFirstResponder(SCHeaderFooterViewController& editor);
    void CloseSheet(bool confirmed);
    void RefreshParentWindow();

    // Declared first: it goes last, after the editors and the undo bridge over it.
    std::unique_ptr<SCHeaderSheet> mDialog;
    std::unique_ptr<SCUndoManager> mFMUndoMgr;
    QPointer<QWidget> mOwnerWindow;
    SVHeaderDialog::Options mOptions;
    QTabWidget* mMultiPanelView = nullptr;
    QWidget* mHeaderView = nullptr;
    QWidget* mFooterView = nullptr;
    QCheckBox* mShowHeader = nullptr;
    QCheckBox* mShowFooter = nullptr;
    QCheckBox* mShowHeaderFirstPage = nullptr;
    QCheckBox* mShowFooterFirstPage = nullptr;
    QLineEdit* mStartPage = nullptr;
    QLabel* mStartPageLabel = nullptr;
    QPushButton* mOkButton = nullptr;
    QPushButton* mCancelButton = nullptr;
    std::unique_ptr<SCHeaderFooterViewController> mHeaderController;
    std::unique_ptr<SCHeaderFooterViewController> mFooterController;
    bool mEnded = false;
};
