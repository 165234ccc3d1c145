/*
 * Runs the header and footer sheet from its construction to OK or Cancel. The constructor builds
 * the tabs, loads the options into the controls and starts watching both texts' undo history and
 * the owner window. From then on the controls' handlers keep mOptions current, and the document's
 * options are left alone until DoOk hands them to the dialog part. OK, Cancel and a closing owner
 * window meet in CloseSheet, which sets mEnded so that late signals and second endings are
 * ignored.
 */
#include "ui/printing/SCHeaderSheetDialogController.h"

#include "core/services/commands/SVCommand.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoMgr.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "platform/undo/SCUndoManager.h"
#include "ui/printing/SCHeaderFooterViewController.h"
#include "ui/printing/SCHeaderSheet.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/windows/SCScrivoraDocumentWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kSelectAllCommand = 16;

// The range of first page numbers the field takes.
constexpr int kLowestFirstPage = -9999;
constexpr int kHighestFirstPage = 99999;

QCheckBox* MakeCheckBox(const char* name, const char* title, QWidget& parent) {
    auto* box = new QCheckBox(QString::fromUtf8(title), &parent);
    box->setObjectName(QString::fromUtf8(name));
    return box;
}

} // namespace

// The undo manager is built on a raw pointer to the dialog part, so mDialog has to be initialised
// before it, as the member order ensures.
SCHeaderSheetDialogController::SCHeaderSheetDialogController(std::unique_ptr<SCHeaderSheet> dialog,
                                                             QWidget* ownerWindow)
    : QDialog(ownerWindow), mDialog(std::move(dialog)), mFMUndoMgr(std::make_unique<SCUndoManager>(mDialog.get())),
      mOwnerWindow(ownerWindow) {
    UseHandledFlag();
    setObjectName(QStringLiteral("HeaderFooterDialog"));
    setWindowTitle(QStringLiteral("Header and Footer"));
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    mDialog->SetController(this);
    // These handlers do nothing but still answer true, the same answer Undo gives below after
    // doing its work; Undo and Redo answer false when their history is empty.
    for (const char* action : kIdleActions)
        AddAction(action, [](SVCommandUIObject&) { return true; });
    AddAction(SCScrivoraDocumentWindow::kUndoAction, [this](SVCommandUIObject&) {
        if (!mFMUndoMgr->CanUndo())
            return false;
        mFMUndoMgr->Undo();
        return true;
    });
    AddAction(SCScrivoraDocumentWindow::kRedoAction, [this](SVCommandUIObject&) {
        if (!mFMUndoMgr->CanRedo())
            return false;
        mFMUndoMgr->Redo();
        return true;
    });
    QAction* undo = mFMUndoMgr->MakeUndoAction(this);
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = mFMUndoMgr->MakeRedoAction(this);
    redo->setShortcut(QKeySequence::Redo);
    // The sheet turns away the menu's commands; Select All still selects the shown tab's text.
    auto* selectAll = new QAction(QStringLiteral("Select All"), this);
    selectAll->setShortcut(QKeySequence::SelectAll);
    connect(selectAll, &QAction::triggered, this, [this] {
        // The editor is found by comparing its text with the dialog part's selected text, so the
        // command runs in the pane whose text is selected and not simply in the one that last had
        // the focus.
        for (SCHeaderFooterViewController* editor : {GetHeaderEditor(), GetFooterEditor()})
            if (editor && editor->GetGalleyText() == mDialog->GetSelectedTabText() && editor->GetTextView())
                editor->GetTextView()->RunPaneCommand(kSelectAllCommand);
    });
    for (QAction* action : {undo, redo, selectAll}) {
        // With this context a shortcut fires while the focus is in the sheet or one of its
        // widgets. The actions also have to be added to the sheet, since an action that belongs to
        // no widget gets no shortcuts.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }
    // Build comes first because UpdateDefaultState writes into the controls that it creates.
    Build();
    UpdateDefaultState();
    for (const std::shared_ptr<SVGalleyText>& text : {mDialog->GetHeaderText(), mDialog->GetFooterText()})
        if (text)
            SVNotificationCenter::GetInstance().AddObserver(this, kUndoRedoChanged, text.get());
    if (mOwnerWindow)
        mOwnerWindow->installEventFilter(this);
}

SCHeaderSheetDialogController::~SCHeaderSheetDialogController() {
    // The fields finish editing when the window's widgets go, after this part of it.
    mEnded = true;
    SVNotificationCenter::GetInstance().RemoveObserver(this, kUndoRedoChanged);
    // Qt would cut these connections only in the base class destructors, but the child widgets go
    // there too and can still emit. TabSelected or the page number handler would then run on
    // members that are already destroyed.
    disconnect(mStartPage, nullptr, this, nullptr);
    disconnect(mMultiPanelView, nullptr, this, nullptr);
    if (mOwnerWindow)
        mOwnerWindow->removeEventFilter(this);
    // The editors are dropped while the tab pages that hold their widgets still exist.
    mHeaderController.reset();
    mFooterController.reset();
    mFMUndoMgr.reset();
    // The dialog part's QPointer would clear itself only when the widget base goes, which is after
    // mDialog is destroyed, so it is cleared by hand here.
    if (mDialog)
        mDialog->SetController(nullptr);
}

void SCHeaderSheetDialogController::Build() {
    auto* column = new QVBoxLayout(this);
    mMultiPanelView = new QTabWidget(this);
    mMultiPanelView->setObjectName(QStringLiteral("multiPanelView"));
    mHeaderView = new QWidget(mMultiPanelView);
    // The page's object name doubles as the tab's identifier: SelectedTabIdentifier returns it and
    // TabSelected compares it with the same constants.
    mHeaderView->setObjectName(QString::fromUtf8(SVHeaderDialog::kHeaderTab));
    mFooterView = new QWidget(mMultiPanelView);
    mFooterView->setObjectName(QString::fromUtf8(SVHeaderDialog::kFooterTab));
    mMultiPanelView->addTab(mHeaderView, QString::fromUtf8(SVHeaderDialog::kHeaderTab));
    mMultiPanelView->addTab(mFooterView, QString::fromUtf8(SVHeaderDialog::kFooterTab));
    mMultiPanelView->addTab(BuildOptionsTab(), QString::fromUtf8(SVHeaderDialog::kOptionsTab));
    column->addWidget(mMultiPanelView, 1);

    auto* buttons = new QDialogButtonBox(this);
    mOkButton = buttons->addButton(QDialogButtonBox::Ok);
    mOkButton->setObjectName(QStringLiteral("okButton"));
    mCancelButton = buttons->addButton(QDialogButtonBox::Cancel);
    mCancelButton->setObjectName(QStringLiteral("cancelButton"));
    mOkButton->setDefault(true);
    connect(mOkButton, &QPushButton::clicked, this, &SCHeaderSheetDialogController::DoOk);
    connect(mCancelButton, &QPushButton::clicked, this, &SCHeaderSheetDialogController::Cancel);
    column->addWidget(buttons);

    // The editors, readied like the header's, the header's with the focus.
    const bool titlePage = mDialog->IsTitlePageMode();
    mHeaderController = std::make_unique<SCHeaderFooterViewController>(*this, mDialog->GetHeaderText(), *mHeaderView);
    mFooterController = std::make_unique<SCHeaderFooterViewController>(*this, mDialog->GetFooterText(), *mFooterView);
    mHeaderController->SetUpDisplay(titlePage);
    mFooterController->SetUpDisplay(titlePage);
    mStartPage->setVisible(!titlePage);
    mStartPageLabel->setVisible(!titlePage);
    // Connected only after the tabs and editors exist. Adding the first tab already emits
    // currentChanged, and TabSelected, finding no header editor yet, would fall through to
    // InitOptionTab while the check boxes are still null.
    connect(mMultiPanelView, &QTabWidget::currentChanged, this, &SCHeaderSheetDialogController::TabSelected);
    resize(640, 360);
    if (SCGalleyTextView* view = mHeaderController->GetTextView())
        view->setFocus(Qt::OtherFocusReason);
}

QWidget* SCHeaderSheetDialogController::BuildOptionsTab() {
    auto* tab = new QWidget(mMultiPanelView);
    tab->setObjectName(QString::fromUtf8(SVHeaderDialog::kOptionsTab));
    auto* form = new QFormLayout(tab);
    mShowHeader = MakeCheckBox("showHeader", "Show Header", *tab);
    mShowHeaderFirstPage = MakeCheckBox("showHeaderFirstPage", "Show Header on First Page", *tab);
    mShowFooter = MakeCheckBox("showFooter", "Show Footer", *tab);
    mShowFooterFirstPage = MakeCheckBox("showFooterFirstPage", "Show Footer on First Page", *tab);
    for (QCheckBox* box : {mShowHeader, mShowHeaderFirstPage, mShowFooter, mShowFooterFirstPage})
        form->addRow(box);
    mStartPageLabel = new QLabel(QStringLiteral("First Page Number:"), tab);
    mStartPageLabel->setObjectName(QStringLiteral("startPageLabel"));
    mStartPage = new QLineEdit(tab);
    mStartPage->setObjectName(QStringLiteral("startPage"));
    mStartPage->setValidator(new QIntValidator(kLowestFirstPage, kHighestFirstPage, mStartPage));
    form->addRow(mStartPageLabel, mStartPage);

    // Turning the header off disables its first-page box but leaves that box's check alone, so
    // headerOnFirstPage keeps its value and is there again when the header is turned back on. The
    // footer works the same way.
    connect(mShowHeader, &QCheckBox::toggled, this, [this](bool on) {
        mOptions.drawHeader = on;
        mShowHeaderFirstPage->setEnabled(on);
    });
    connect(mShowFooter, &QCheckBox::toggled, this, [this](bool on) {
        mOptions.drawFooter = on;
        mShowFooterFirstPage->setEnabled(on);
    });
    connect(mShowHeaderFirstPage, &QCheckBox::toggled, this, [this](bool on) { mOptions.headerOnFirstPage = on; });
    connect(mShowFooterFirstPage, &QCheckBox::toggled, this, [this](bool on) { mOptions.footerOnFirstPage = on; });
    // This signal also comes when the field loses the focus, which happens while the sheet is
    // closing; mEnded keeps such a late one from touching the options.
    connect(mStartPage, &QLineEdit::editingFinished, this, [this] {
        if (mEnded)
            return;
        mOptions.firstPage =
            SVHeaderDialog::FirstPageFromField(mStartPage->text().toStdString(), mDialog->ReadOptions().firstPage);
    });
    return tab;
}

void SCHeaderSheetDialogController::UpdateDefaultState() {
    mOptions = mDialog->ReadOptions();
    mStartPage->setText(QString::number(mOptions.firstPage));
    InitOptionTab();
}

void SCHeaderSheetDialogController::InitOptionTab() {
    // setChecked runs the toggled handlers, which write to mOptions, so the values are read from a
    // copy that cannot change halfway through.
    const SVHeaderDialog::Options options = mOptions;
    mShowHeader->setChecked(options.drawHeader);
    mShowHeaderFirstPage->setChecked(options.headerOnFirstPage);
    mShowFooter->setChecked(options.drawFooter);
    mShowFooterFirstPage->setChecked(options.footerOnFirstPage);
    mOptions = options;
    // The handlers cannot be relied on for this, because toggled is emitted only on a change. If
    // drawHeader is false and the box is already unchecked, no signal comes and the first-page box
    // would stay enabled.
    mShowHeaderFirstPage->setEnabled(mOptions.drawHeader);
    mShowFooterFirstPage->setEnabled(mOptions.drawFooter);
}

// Falls back to the options tab while there is no tab widget or no current page, so a caller gets
// a valid identifier even during construction.
std::string SCHeaderSheetDialogController::SelectedTabIdentifier() const {
    const QWidget* shown = mMultiPanelView ? mMultiPanelView->currentWidget() : nullptr;
    return shown ? shown->objectName().toStdString() : std::string(SVHeaderDialog::kOptionsTab);
}

void SCHeaderSheetDialogController::TabSelected(int) {
    const std::string tab = SelectedTabIdentifier();
    if (tab == SVHeaderDialog::kHeaderTab && mHeaderController) {
        ChangeFirstResponder(*mHeaderController);
    } else if (tab == SVHeaderDialog::kFooterTab && mFooterController) {
        ChangeFirstResponder(*mFooterController);
    } else {
        // The controls are filled again from mOptions, not from the document, so changes not yet
        // confirmed survive a trip to another tab. The undo history is not emptied on this path.
        // In title-page mode the number field is hidden and cannot take the focus.
        InitOptionTab();
        if (!mDialog->IsTitlePageMode())
            mStartPage->setFocus(Qt::OtherFocusReason);
    }
}

void SCHeaderSheetDialogController::ChangeFirstResponder(SCHeaderFooterViewController& editor) {
    // Both texts share one Undo command, so steps left from the other tab could otherwise be
    // undone out of sight. The price is that going from Header to Footer and back leaves earlier
    // header edits without an undo step.
    mDialog->ClearUndoStacks();
    mFMUndoMgr->UpdateActions();
    if (SCGalleyTextView* view = editor.GetTextView()) {
        view->update();
        view->setFocus(Qt::OtherFocusReason);
    }
}

void SCHeaderSheetDialogController::DoOk() {
    if (mEnded)
        return;
    // The field is read again here because QLineEdit does not emit editingFinished for text its
    // validator does not accept, such as an emptied field. The stored number goes along as the
    // fallback.
    mOptions.firstPage =
        SVHeaderDialog::FirstPageFromField(mStartPage->text().toStdString(), mDialog->ReadOptions().firstPage);
    // The options first, so that laying the text out again sees the bands it will print with.
    mDialog->WriteOptions(mOptions);
    mDialog->Apply();
    CloseSheet(true);
}

void SCHeaderSheetDialogController::Cancel() {
    if (!mEnded)
        CloseSheet(false);
}

void SCHeaderSheetDialogController::CloseSheet(bool confirmed) {
    // Set before done, since hiding the sheet moves the focus and can set off the field handlers.
    // done also has the sheet deleted, so it has to stay the last step.
    mEnded = true;
    RefreshParentWindow();
    done(confirmed ? QDialog::Accepted : QDialog::Rejected);
}

void SCHeaderSheetDialogController::RefreshParentWindow() {
    if (!mOwnerWindow)
        return;
    // focusWidget gives the owner's last focused child even while the sheet is the active window.
    // If that is no galley text view, the cast gives null and nothing is repainted.
    if (auto* view = qobject_cast<SCGalleyTextView*>(mOwnerWindow->focusWidget()))
        view->update();
}

bool SCHeaderSheetDialogController::eventFilter(QObject* watched, QEvent* event) {
    // A document window that closes takes the sheet with it, as a Cancel: once the close has
    // run, a window that is gone from the screen leaves nothing to write to.
    if (watched == mOwnerWindow && event->type() == QEvent::Close && !mEnded) {
        // The close event arrives before its outcome is known. The zero timer waits until it has
        // been handled: if the window refused to close it is still visible and the sheet stays up,
        // otherwise the sheet ends. With this as context, the call is dropped if the sheet is
        // deleted first.
        QTimer::singleShot(0, this, [this] {
            if (!mEnded && (!mOwnerWindow || !mOwnerWindow->isVisible()))
                CloseSheet(false);
        });
    }
    return QDialog::eventFilter(watched, event);
}

// The notification's content is not needed, as the undo manager works out the state of both
// actions afresh.
void SCHeaderSheetDialogController::Notify(const SVNotification&) {
    if (mFMUndoMgr)
        mFMUndoMgr->UpdateActions();
}

void SCHeaderSheetDialogController::UpdateCommand(SVCommandUIObject& item) {
    item.SetEnabled(false);
    SetCommandHandled(true);
}
