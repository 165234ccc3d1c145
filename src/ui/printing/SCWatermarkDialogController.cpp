/*
 * Builds the watermark sheet, fills its field and carries its result to the model. The constructor
 * lays out the widgets, connects them and loads the text; Begin then opens the dialog. Ok and
 * Cancel both act on the watermark dialog first and end the sheet last.
 */
#include "ui/printing/SCWatermarkDialogController.h"

#include "model/documents/SVGalleyDocument.h"
#include "model/pagination/dialogs/SVWatermarkDialog.h"
#include "model/pagination/headers/SVWatermarkSettings.h"
#include "ui/printing/SCDocumentSheet.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

SCWatermarkDialogController::SCWatermarkDialogController(std::shared_ptr<SVWatermarkDialog> dialog, QWidget* window)
    : QObject(nullptr),
      mDialog(SCDocumentSheet::NewDialog(window, QStringLiteral("Watermark"), QStringLiteral("Watermark"))),
      mWatermark(std::move(dialog))
{
    // The parent is set here because the QObject base is constructed before mDialog has a value.
    setParent(mDialog);
    mSheet = new SCDocumentSheet(*mDialog, mWatermark->GetDocument(), [this] { Cancel(); });

    mEditFieldLabel = new QLabel(QStringLiteral("Watermark text:"), mDialog);
    mEditField = new QLineEdit(mDialog);
    mEditField->setObjectName(QStringLiteral("editField"));
    mEditField->setEnabled(false);
    mEditFieldLabel->setBuddy(mEditField);
    auto* buttons = new QDialogButtonBox(mDialog);
    mOkButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    mCancelButton = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    mOkButton->setDefault(true);
    auto* layout = new QVBoxLayout(mDialog);
    layout->addWidget(mEditFieldLabel);
    layout->addWidget(mEditField);
    layout->addWidget(buttons);

    connect(mOkButton, &QPushButton::clicked, this, &SCWatermarkDialogController::Ok);
    connect(mCancelButton, &QPushButton::clicked, this, &SCWatermarkDialogController::Cancel);
    // Escape and the window's close button end the sheet as Cancel too.
    connect(mDialog, &QDialog::rejected, this, [this] { mWatermark->ForgetDocument(); });
    // Connected before WindowDidLoad, so the text loaded from the document passes the length check
    // too.
    connect(mEditField, &QLineEdit::textChanged, this, &SCWatermarkDialogController::TextDidChange);
    WindowDidLoad();
}

SCWatermarkDialogController::~SCWatermarkDialogController() = default;

void SCWatermarkDialogController::WindowDidLoad()
{
    // Without a document the field starts empty.
    if (mWatermark->GetDocument())
        mEditField->setText(QString::fromStdString(mWatermark->GetWatermarkText()));
    mEditField->setEnabled(true);
}

void SCWatermarkDialogController::TextDidChange()
{
    const QString text = mEditField->text();
    // QString counts UTF-16 units, the unit of the limit. Setting the cut text emits textChanged
    // again, and that second pass returns here: 60 units become 57, or 56 where the cut would
    // split a surrogate pair.
    if (text.size() <= static_cast<qsizetype>(SVWatermarkSettings::kMaxTextLength))
        return;
    mEditField->setText(QString::fromStdString(SVWatermarkSettings::CutToMaxLength(text.toStdString())));
}

void SCWatermarkDialogController::Begin()
{
    mDialog->open();
}

void SCWatermarkDialogController::Ok()
{
    // The document can go away while the sheet is open; OK then ends as Cancel and applies
    // nothing.
    if (!mSheet->IsDocumentThere()) {
        Cancel();
        return;
    }
    // The text is read and applied before End, because ending the sheet leads to the deletion of
    // the field and this controller.
    mWatermark->Apply(mEditField->text().toStdString());
    mSheet->End(kConfirmed);
}

void SCWatermarkDialogController::Cancel()
{
    mWatermark->ForgetDocument();
    mSheet->End(kCancelled);
}
