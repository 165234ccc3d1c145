/*
 * Builds and runs the page layout sheet of a document window. The tabs are filled from the text
 * held by the SVPageLayoutSheet, and colour and option edits stay in the controls and in mColors
 * until Ok passes them, with the margins page, to Confirm. Ok, Cancel, Escape and the loss of the
 * document's window all meet in End, which sets mEnded before it closes the dialog. That flag
 * keeps the sheet from ending twice and lets FindOn pass over one that is waiting to be deleted.
 */
#include "ui/printing/SCPageLayoutWindowController.h"

#include "model/documents/SVGalleyDocument.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/pagination/dialogs/SVDocOptionsDataTransfer.h"
#include "model/pagination/dialogs/SVPageLayoutColors.h"
#include "model/pagination/dialogs/SVPageLayoutCommand.h"
#include "model/pagination/dialogs/SVPageLayoutSheet.h"
#include "platform/convert/SCColorConversion.h"
#include "ui/printing/SCDocumentMarginsPage.h"
#include "ui/printing/SCDocumentSheet.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The position in this list is the lineSpacingIndex of the options: index 2 shows "Normal", and Ok
// reads the same index back. Reordering the titles would change what a stored index means.
constexpr std::array kLineSpacingTitles{"Very Tight", "Tight", "Normal", "Loose"};
// Titles and object names are both indexed by ColorRole, so their order has to follow that enum.
constexpr std::array kColorTitles{"Background", "Text", "Invisibles"};
constexpr std::array kColorNames{"backgroundColor", "textColor", "invisiblesColor"};

QDoubleSpinBox* NewStepper(QWidget* parent, const char* name) {
    auto* stepper = new QDoubleSpinBox(parent);
    stepper->setObjectName(QString::fromLatin1(name));
    SCDocumentMarginsPage::SetUpStepper(*stepper);
    return stepper;
}

class SCPageLayoutSheetFactory : public SVPageLayoutSheetFactory {
public:
    // The returned controller can be dropped because its dialog owns it. The call comes back while
    // the sheet is still open.
    void RunSheet(SVGalleyDocument& document) override { SCPageLayoutWindowController::DoPageLayoutSheet(document); }
};

} // namespace

SCPageLayoutWindowController* SCPageLayoutWindowController::DoPageLayoutSheet(SVGalleyDocument& document) {
    QWidget* window = SCDocumentSheet::FindWindowFor(&document);
    if (!window)
        return nullptr;
    // A second request for the same window reuses the open sheet, so edits already made in it are
    // kept and two sheets never compete for one document.
    if (SCPageLayoutWindowController* shown = FindOn(window)) {
        shown->mDialog->raise();
        shown->mDialog->activateWindow();
        return shown;
    }
    auto* controller = new SCPageLayoutWindowController(document, window);
    controller->mDialog->open();
    // The order is set once the dialog is open, and again whenever the Margins tab comes to the
    // front.
    controller->SetTabOrder();
    return controller;
}

SCPageLayoutWindowController* SCPageLayoutWindowController::FindOn(const QWidget* window) {
    if (!window)
        return nullptr;
    // The search goes through all descendants, so it can also meet the controller of another
    // window nested under this one; the comparison with the watched window rules that out. An
    // ended controller still exists until its dialog's deferred deletion.
    for (SCPageLayoutWindowController* controller : window->findChildren<SCPageLayoutWindowController*>())
        if (!controller->mEnded && controller->mWindowWatch->GetWindow() == window)
            return controller;
    return nullptr;
}

// The dialog is made first because the controller becomes its child, and mSheet is made before the
// body runs because the three tab builders read its text.
SCPageLayoutWindowController::SCPageLayoutWindowController(SVGalleyDocument& document, QWidget* window)
    : QObject(nullptr),
      mDialog(new QDialog(window)),
      mSheet(std::make_unique<SVPageLayoutSheet>(document)) {
    setParent(mDialog);
    mWindowWatch = new SCDocumentSheet(*mDialog, &document, [this] { Cancel(); });
    mDialog->setWindowTitle(QString::fromLatin1(kTitle));
    mDialog->setWindowModality(Qt::WindowModal);

    mTabView = new QTabWidget(mDialog);
    mTabView->addTab(BuildMarginsTab(), QStringLiteral("Margins"));
    mTabView->addTab(BuildColorsTab(), QStringLiteral("Colors"));
    mTabView->addTab(BuildOptionsTab(), QStringLiteral("Options"));

    auto* buttons = new QDialogButtonBox(mDialog);
    mOkButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    mCancelButton = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    mOkButton->setDefault(true);

    auto* layout = new QVBoxLayout(mDialog);
    layout->addWidget(mTabView, 1);
    layout->addWidget(buttons);

    connect(mOkButton, &QPushButton::clicked, this, &SCPageLayoutWindowController::Ok);
    connect(mCancelButton, &QPushButton::clicked, this, &SCPageLayoutWindowController::Cancel);
    // Escape and the window's close end the sheet as Cancel.
    connect(mDialog, &QDialog::rejected, this, [this] {
        // End itself closes the dialog with kCancelled, which is QDialog's rejected code and emits
        // this signal again; the flag stops that second round.
        if (!mEnded)
            End(kCancelled);
    });
    connect(mTabView, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0)
            SetTabOrder();
    });
    // Deletion is deferred to the event loop, so the controller, a child of the dialog, outlives
    // the Ok or Cancel call that ended it.
    connect(mDialog, &QDialog::finished, mDialog, &QObject::deleteLater);
    // The first check has to wait until both the margins page and the OK button exist.
    UpdateOkButton();
}

SCPageLayoutWindowController::~SCPageLayoutWindowController() = default;

QWidget* SCPageLayoutWindowController::BuildMarginsTab() {
    auto* tab = new QWidget;
    mTop = NewStepper(tab, "topMargin");
    mBottom = NewStepper(tab, "bottomMargin");
    mHeader = NewStepper(tab, "headerMargin");
    mFooter = NewStepper(tab, "footerMargin");
    mPaper = new QComboBox(tab);
    mPaper->setObjectName(QStringLiteral("paperType"));
    mRoomLabel = new QLabel(tab);
    mRoomLabel->setObjectName(QStringLiteral("roomProblem"));
    mRoomLabel->setWordWrap(true);

    auto* layout = new QFormLayout(tab);
    layout->addRow(new QLabel(QStringLiteral("Text Margins"), tab));
    layout->addRow(QStringLiteral("Top:"), mTop);
    layout->addRow(QStringLiteral("Bottom:"), mBottom);
    layout->addRow(new QLabel(QStringLiteral("Header & Footer"), tab));
    layout->addRow(QStringLiteral("Header:"), mHeader);
    layout->addRow(QStringLiteral("Footer:"), mFooter);
    layout->addRow(QStringLiteral("Paper:"), mPaper);
    layout->addRow(mRoomLabel);

    // The margins page is made before the signals below are connected. A value it sets in a
    // control while being built therefore can't reach UpdateOkButton, which would use mOkButton
    // while it is still null.
    mMarginsPage = std::make_unique<SCDocumentMarginsPage>(
        mSheet->GetText(), SCDocumentMarginsPage::Controls{mTop, mBottom, mHeader, mFooter, mPaper});
    for (QDoubleSpinBox* stepper : {mTop, mBottom, mHeader, mFooter})
        connect(stepper, &QDoubleSpinBox::valueChanged, this, &SCPageLayoutWindowController::UpdateOkButton);
    connect(mPaper, &QComboBox::currentIndexChanged, this, &SCPageLayoutWindowController::UpdateOkButton);
    return tab;
}

QWidget* SCPageLayoutWindowController::BuildColorsTab() {
    auto* tab = new QWidget;
    auto* layout = new QFormLayout(tab);
    const SVPageLayoutColors colors = SVPageLayoutColors::FromText(mSheet->GetText());
    // The array is filled in ColorRole order, and before the loop, because ShowColor reads the
    // colour and the button of its role.
    mColors = {colors.background, colors.text, colors.invisibles};
    for (int role = kBackgroundColor; role <= kInvisiblesColor; ++role) {
        auto* button = new QPushButton(tab);
        button->setObjectName(QString::fromLatin1(kColorNames[role]));
        mColorButtons[role] = button;
        layout->addRow(QString::fromLatin1(kColorTitles[role]) + QLatin1Char(':'), button);
        ShowColor(static_cast<ColorRole>(role));
        connect(button, &QPushButton::clicked, this, [this, role] { ChooseColor(static_cast<ColorRole>(role)); });
    }
    return tab;
}

QWidget* SCPageLayoutWindowController::BuildOptionsTab() {
    auto* tab = new QWidget;
    const SVDocOptionsDataTransfer options = SVDocOptionsDataTransfer::FromText(mSheet->GetText());
    mIsScriptText = options.isScriptText;
    mLineSpacing = new QComboBox(tab);
    mLineSpacing->setObjectName(QStringLiteral("lineSpacing"));
    for (const char* title : kLineSpacingTitles)
        mLineSpacing->addItem(QString::fromLatin1(title));
    mLineSpacing->setCurrentIndex(options.lineSpacingIndex);
    mSmartQuotes = new QCheckBox(QStringLiteral("Smart Quotes"), tab);
    mSmartQuotes->setObjectName(QStringLiteral("smartQuotes"));
    mSmartQuotes->setChecked(options.smartQuotes);
    mDialogueBreak = new QCheckBox(QStringLiteral("Break Dialogue and Action at Sentences"), tab);
    mDialogueBreak->setObjectName(QStringLiteral("dialogueBreak"));
    mDialogueBreak->setChecked(options.breakDialogueAndActionAtSentences);
    // For a text that isn't a script the box shows the stored rule but can't be changed, and Ok
    // leaves that rule alone.
    mDialogueBreak->setEnabled(options.isScriptText);

    auto* layout = new QFormLayout(tab);
    layout->addRow(QStringLiteral("Line Spacing:"), mLineSpacing);
    layout->addRow(mSmartQuotes);
    layout->addRow(mDialogueBreak);
    return tab;
}

void SCPageLayoutWindowController::SetTabOrder() {
    QWidget::setTabOrder(mTop, mBottom);
    QWidget::setTabOrder(mBottom, mHeader);
    QWidget::setTabOrder(mHeader, mFooter);
    QWidget::setTabOrder(mFooter, mPaper);
}

SVGalleyDocument* SCPageLayoutWindowController::GetGalleyDocument() const { return mSheet->GetDocument(); }

// Runs on each change of a stepper or of the paper, so the button and the explanation always
// reflect the same fault. The label is hidden rather than just emptied when there is none.
void SCPageLayoutWindowController::UpdateOkButton() {
    const SVPageMargins::Fault fault = mMarginsPage->FindRoomFault();
    mOkButton->setEnabled(fault == SVPageMargins::Fault::kNone);
    mRoomLabel->setText(QString::fromUtf8(SVPageMargins::DescribeFault(fault)));
    mRoomLabel->setVisible(fault != SVPageMargins::Fault::kNone);
}

void SCPageLayoutWindowController::ShowColor(ColorRole role) {
    QPixmap swatch(24, 14);
    swatch.fill(sv::platform::ToQColor(mColors[role]));
    mColorButtons[role]->setIcon(swatch);
    mColorButtons[role]->setIconSize(swatch.size());
}

// At most one colour dialog is open at a time: choosing another colour closes the earlier one
// without taking its colour. The new dialog starts from the colour last picked in this sheet, not
// from the document's.
void SCPageLayoutWindowController::ChooseColor(ColorRole role) {
    CloseColorPanel();
    auto* panel = new QColorDialog(sv::platform::ToQColor(mColors[role]), mDialog);
    panel->setAttribute(Qt::WA_DeleteOnClose);
    // The panel deletes itself on close, and the QPointer then turns null, so CloseColorPanel and
    // GetColorPanel don't meet a dangling pointer.
    mColorPanel = panel;
    // colorSelected comes only when the colour dialog is accepted; cancelling it leaves mColors
    // and the swatch as they were.
    connect(panel, &QColorDialog::colorSelected, this, [this, role](const QColor& color) {
        mColors[role] = sv::platform::ToSVColor(color);
        ShowColor(role);
    });
    panel->open();
}

void SCPageLayoutWindowController::CloseColorPanel() {
    if (mColorPanel)
        mColorPanel->close();
}

void SCPageLayoutWindowController::Ok() {
    // Ok is public and can be called without the button, so the disabled state is checked here
    // too; otherwise margins that leave no room could be confirmed.
    if (mEnded || !mOkButton->isEnabled())
        return;
    // This check comes before the text is read below, since both the window and the document can
    // go while the sheet is up.
    if (!mWindowWatch->IsDocumentThere() || !mSheet->IsDocumentAlive()) {
        Cancel();
        return;
    }
    CloseColorPanel();
    // Starts from the text's present options and replaces just the ones this tab edits, so other
    // fields of the transfer object keep their values.
    SVDocOptionsDataTransfer options = SVDocOptionsDataTransfer::FromText(mSheet->GetText());
    options.smartQuotes = mSmartQuotes->isChecked();
    options.lineSpacingIndex = mLineSpacing->currentIndex();
    if (options.isScriptText)
        options.breakDialogueAndActionAtSentences = mDialogueBreak->isChecked();
    const SVPageLayoutColors colors{mColors[kBackgroundColor], mColors[kTextColor], mColors[kInvisiblesColor]};
    // When Confirm answers false the sheet still closes, but with the code for Cancel.
    End(mSheet->Confirm(*mMarginsPage, colors, options) ? kConfirmed : kCancelled);
}

void SCPageLayoutWindowController::Cancel() {
    if (!mEnded)
        End(kCancelled);
}

void SCPageLayoutWindowController::End(int code) {
    // Set before anything is closed, because done emits signals that lead back into this class.
    mEnded = true;
    CloseColorPanel();
    mDialog->done(code);
}

void sv::ui::InstallPageLayoutSheet() {
    SVPageLayoutSheetFactory::SetCreator([] { return std::make_unique<SCPageLayoutSheetFactory>(); });
    SVPageLayoutSheetFactory::GetInstance(std::make_unique<SCPageLayoutSheetFactory>());
    sv::RegisterPageLayoutCommands();
}
