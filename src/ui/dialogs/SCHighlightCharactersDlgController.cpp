/*
 * Builds the highlighting sheet, connects its table and check box, and writes the result to the
 * script on OK. The QDialog owns this controller, which in turn owns the dialog object, so
 * deleting the QDialog frees all three. Changes in the table set a dirty flag, and Ok stores,
 * notifies and redraws only when that flag is set. Each way of ending the sheet emits finished,
 * which schedules the deletion.
 */
#include "ui/dialogs/SCHighlightCharactersDlgController.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "ui/dialogs/SCCastHighlightingTableViewController.h"
#include "ui/dialogs/SCHighlightCharactersDlg.h"

#include <QCheckBox>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

SCHighlightCharactersDlgController::SCHighlightCharactersDlgController(std::unique_ptr<SCHighlightCharactersDlg> dialog,
                                                                       QWidget* window)
    : QObject(nullptr), mDialog(new QDialog(window)), mHighlightCharactersDlg(std::move(dialog))
{
    // The QDialog is created in the initializer list, after the QObject base, so it can become the
    // parent only here. From then on it deletes this controller.
    setParent(mDialog);
    mDialog->setWindowTitle(QString::fromLatin1(SCHighlightCharactersDlg::kTitle));
    mDialog->setWindowModality(Qt::WindowModal);

    mHighlightCharactersTable = new QTableView(mDialog);
    mHighlightCharactersController = new SCCastHighlightingTableViewController(mDialog);
    mHighlightCharactersController->SetTableView(mHighlightCharactersTable);
    mHighlightCharactersTable->setSelectionMode(QAbstractItemView::NoSelection);
    mHighlightCharactersTable->verticalHeader()->hide();
    mHighlightCharactersTable->horizontalHeader()->setStretchLastSection(true);
    mHighlightCharactersTable->setColumnWidth(SCCastHighlightingTableViewController::kCheckBoxColumn, 28);
    mHighlightCharactersTable->setColumnWidth(SCCastHighlightingTableViewController::kColorColumn, 44);

    mDisplayAllCheckBox = new QCheckBox(QStringLiteral("Display All"), mDialog);
    mDisplayAllCheckBox->setTristate(true);
    mHighlightCharactersController->SetDisplayAllCheckBox(mDisplayAllCheckBox);
    mHighlightCharactersController->SetChangedHandler([this] { SetDocumentDirty(true); });

    auto* buttons = new QDialogButtonBox(mDialog);
    mOkButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    mCancelButton = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    mOkButton->setDefault(true);

    auto* layout = new QVBoxLayout(mDialog);
    layout->addWidget(mHighlightCharactersTable, 1);
    layout->addWidget(mDisplayAllCheckBox);
    layout->addWidget(buttons);

    mHighlightCharactersController->SetData(mHighlightCharactersDlg->GetScript());

    // Escape goes through QDialog's own reject and not through Cancel, but it emits finished too,
    // so the sheet is still deleted and nothing is stored.
    connect(mOkButton, &QPushButton::clicked, this, &SCHighlightCharactersDlgController::Ok);
    connect(mCancelButton, &QPushButton::clicked, this, &SCHighlightCharactersDlgController::Cancel);
    // clicked is emitted after the box has moved to its next state, so checkState gives the new
    // one. Setting the box from code does not emit it, so such an update cannot loop back into
    // DisplayAll.
    connect(mDisplayAllCheckBox, &QCheckBox::clicked, this,
            [this] { mHighlightCharactersController->DisplayAll(mDisplayAllCheckBox->checkState()); });
    connect(mHighlightCharactersTable, &QTableView::clicked, this,
            [this](const QModelIndex& index) { mHighlightCharactersController->Click(index, QCursor::pos()); });
    // Once the sheet has ended it goes, this controller and the dialog object with it.
    connect(mDialog, &QDialog::finished, mDialog, &QObject::deleteLater);
}

SCHighlightCharactersDlgController::~SCHighlightCharactersDlgController() = default;

void SCHighlightCharactersDlgController::Begin()
{
    mDialog->open();
}

void SCHighlightCharactersDlgController::Ok()
{
    // The flag is copied because it is cleared below, while the redraw at the end still depends on
    // it.
    const bool dirty = mDocumentIsDirty;
    if (dirty) {
        SVScript& script = mHighlightCharactersDlg->GetScript();
        // The highlights are stored before the notifications go out, so that observers reading the
        // script find the new ones.
        script.SetCharacterHighlights(mHighlightCharactersController->GetCharacterHighlight());
        SVNotificationCenter::GetInstance().PostNotification(SVGalleyTextNotifications::kTextChanged, script.GetText());
        script.PostDocModified();
        SetDocumentDirty(false);
    }
    // The document is fetched before done, which schedules the deletion of the sheet and
    // everything it owns. After that call only this reference and the local flag are used.
    SVSPDocument& document = mHighlightCharactersDlg->GetDocument();
    mDialog->done(kConfirmed);
    // The text is drawn again with the new colours: the sheet's own document, whichever window is
    // in front now.
    if (dirty)
        document.Redraw();
}

void SCHighlightCharactersDlgController::Cancel()
{
    mDialog->done(kCancelled);
}
