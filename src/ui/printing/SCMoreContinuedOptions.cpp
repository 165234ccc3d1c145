/*
 * Shows the MORE and CONT'D settings in a window-modal sheet and takes them back on OK.
 * WindowDidLoad copies the flags and texts into the controls, where edits stay until Ok collects
 * them and calls Apply. The font takes another path: PerformSetFont puts it into the dialog's
 * settings as soon as it is chosen. Ok and Cancel both end in CloseSheet, which lets only the
 * first ending through, and the QDialog is deleted afterwards together with this object.
 */
#include "ui/printing/SCMoreContinuedOptions.h"

#include "core/services/dialogs/SVCommonDialogFactory.h"
#include "core/text/formats/SVFontDesc.h"
#include "model/documents/SVSPDocument.h"
#include "model/pagination/dialogs/SVMoreContinuedDialog.h"
#include "ui/printing/SCDocumentSheet.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

QCheckBox* NewCheck(const char* title, const char* name, QWidget* parent)
{
    auto* check = new QCheckBox(QString::fromUtf8(title), parent);
    check->setObjectName(QString::fromLatin1(name));
    return check;
}

QLineEdit* NewField(const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

} // namespace

SCMoreContinuedOptions::SCMoreContinuedOptions(std::shared_ptr<SVMoreContinuedDialog> dialog, QWidget* window)
    : QObject(nullptr), mDialog(new QDialog(window)), mDialogController(std::move(dialog))
{
    // The base class is constructed before mDialog exists, so the parent can only be set here.
    // From now on deleting the QDialog deletes this object and releases its share of the dialog
    // controller.
    setParent(mDialog);
    mDialog->setObjectName(QStringLiteral("Mores and Continueds"));
    mDialog->setWindowTitle(QStringLiteral("MORE and CONT'D"));
    mDialog->setWindowModality(Qt::WindowModal);
    // The callback ends the sheet as a Cancel from outside the buttons. It does no harm after the
    // sheet has ended, because CloseSheet ignores a second call.
    mSheet = new SCDocumentSheet(*mDialog, mDialogController->FindDocument(), [this] { Cancel(); });

    auto* dialogue = new QGroupBox(QStringLiteral("Dialogue Breaks"), mDialog);
    mDialogueBottomCheck = NewCheck("Bottom of page:", "dialogueBreakBottomOfPageCheck", dialogue);
    mDialogueBottomText = NewField("dialogueBreakBottomOfPageText", dialogue);
    mAutomaticCheck = NewCheck("Automatic character CONT'D", "automaticCharacterContinuedsCheck", dialogue);
    mDialogueTopCheck = NewCheck("Top of next page:", "dialogueBreakTopOfNextPageCheck", dialogue);
    mDialogueTopText = NewField("dialogueBreakTopOfNextPageText", dialogue);
    auto* dialogueLayout = new QGridLayout(dialogue);
    dialogueLayout->addWidget(mDialogueBottomCheck, 0, 0);
    dialogueLayout->addWidget(mDialogueBottomText, 0, 1);
    dialogueLayout->addWidget(mDialogueTopCheck, 1, 0);
    dialogueLayout->addWidget(mDialogueTopText, 1, 1);
    dialogueLayout->addWidget(mAutomaticCheck, 2, 0, 1, 2);

    auto* scene = new QGroupBox(QStringLiteral("Scene Breaks"), mDialog);
    // The titles repeat those of the dialogue group, so the object names are what tells the two
    // sets of controls apart.
    mSceneBottomCheck = NewCheck("Bottom of page:", "sceneBreakBottomOfPageCheck", scene);
    mSceneBottomText = NewField("sceneBreakBottomOfPageText", scene);
    mSceneTopCheck = NewCheck("Top of next page:", "sceneBreakTopOfNextPageCheck", scene);
    mSceneTopText = NewField("sceneBreakTopOfNextPageText", scene);
    mContinuedNumberCheck = NewCheck("Scene number on continueds", "continuedNumbCheck", scene);
    auto* sceneLayout = new QGridLayout(scene);
    sceneLayout->addWidget(mSceneBottomCheck, 0, 0);
    sceneLayout->addWidget(mSceneBottomText, 0, 1);
    sceneLayout->addWidget(mSceneTopCheck, 1, 0);
    sceneLayout->addWidget(mSceneTopText, 1, 1);
    sceneLayout->addWidget(mContinuedNumberCheck, 2, 0, 1, 2);

    mFontLabel = new QLabel(mDialog);
    mFontLabel->setObjectName(QStringLiteral("fontLabel"));
    mFontButton = new QPushButton(QStringLiteral("Font..."), mDialog);
    mFontButton->setObjectName(QStringLiteral("fontButton"));
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(mFontLabel, 1);
    fontRow->addWidget(mFontButton);

    auto* buttons = new QDialogButtonBox(mDialog);
    mOkButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    mCancelButton = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    mOkButton->setDefault(true);

    auto* layout = new QVBoxLayout(mDialog);
    layout->addWidget(dialogue);
    layout->addWidget(scene);
    layout->addLayout(fontRow);
    layout->addWidget(buttons);

    connect(mOkButton, &QPushButton::clicked, this, &SCMoreContinuedOptions::Ok);
    connect(mCancelButton, &QPushButton::clicked, this, &SCMoreContinuedOptions::Cancel);
    connect(mFontButton, &QPushButton::clicked, this, &SCMoreContinuedOptions::PerformSetFont);
    // deleteLater waits for the event loop, so Ok can still finish its work after CloseSheet has
    // returned.
    connect(mDialog, &QDialog::finished, mDialog, &QObject::deleteLater);
    WindowDidLoad();
}

SCMoreContinuedOptions::~SCMoreContinuedOptions() = default;

void SCMoreContinuedOptions::WindowDidLoad()
{
    const SVMoreContinued& settings = mDialogController->GetSettings();
    // Flag and text are loaded independently: a line that is switched off still shows its text,
    // and Ok writes both back, so unchecking a box does not lose the wording.
    const auto fill = [this](QCheckBox* check, QLineEdit* field, int index) {
        check->setChecked(mDialogController->GetSettings().GetFlag(index));
        field->setText(QString::fromStdString(mDialogController->GetShownText(index)));
    };
    fill(mDialogueBottomCheck, mDialogueBottomText, SVMoreContinued::kDialogueBottom);
    mAutomaticCheck->setChecked(settings.GetAutomaticCharacterContinueds());
    fill(mDialogueTopCheck, mDialogueTopText, SVMoreContinued::kDialogueTop);
    fill(mSceneBottomCheck, mSceneBottomText, SVMoreContinued::kSceneBottom);
    fill(mSceneTopCheck, mSceneTopText, SVMoreContinued::kSceneTop);
    mContinuedNumberCheck->setChecked(settings.GetContinuedNumber());
    UpdateFontLabel();
}

void SCMoreContinuedOptions::UpdateFontLabel()
{
    mFontLabel->setText(QString::fromStdString(mDialogController->GetFontDescription()));
}

void SCMoreContinuedOptions::PerformSetFont()
{
    const SVCommonDialogFactory::Holder& dialogs = SVCommonDialogFactory::GetInstance();
    if (!dialogs)
        return;
    // This is a reference into the dialog's settings, so the assignments below take effect at
    // once. Cancel does not put the old font back; it only leaves out the Apply call.
    SVFontSpec& font = mDialogController->GetSettings().GetFont();
    // The chooser starts from the current font and works on a separate description, so a cancelled
    // choice leaves the settings as they were.
    SVFontDesc chosen(font);
    if (dialogs->ChooseFont(kFontDialogIdentifier, chosen)) {
        font.SetName(chosen.GetName());
        font.SetSize(chosen.GetSize());
        font.SetStyle(chosen.GetStyle());
    }
    UpdateFontLabel();
}

void SCMoreContinuedOptions::Begin()
{
    // open returns at once; the outcome arrives later through Ok or Cancel.
    mDialog->open();
}

void SCMoreContinuedOptions::Ok()
{
    // The document can go while the sheet is up. OK then counts as a Cancel, and none of the
    // fields is taken.
    if (!mSheet->IsDocumentThere()) {
        Cancel();
        return;
    }
    SVMoreContinued& settings = mDialogController->GetSettings();
    // The flag is set after the text, so the check box has the last word on whether the line is
    // on.
    const auto take = [this, &settings](QCheckBox* check, QLineEdit* field, int index) {
        mDialogController->TakeFieldText(index, field->text().toStdString());
        settings.SetFlag(index, check->isChecked());
    };
    take(mDialogueBottomCheck, mDialogueBottomText, SVMoreContinued::kDialogueBottom);
    settings.SetAutomaticCharacterContinueds(mAutomaticCheck->isChecked());
    take(mDialogueTopCheck, mDialogueTopText, SVMoreContinued::kDialogueTop);
    take(mSceneBottomCheck, mSceneBottomText, SVMoreContinued::kSceneBottom);
    take(mSceneTopCheck, mSceneTopText, SVMoreContinued::kSceneTop);
    settings.SetContinuedNumber(mContinuedNumberCheck->isChecked());
    mDialogController->Apply();
    // The document is looked up before the sheet closes and kept in a local, so the redraw needs
    // nothing from this object. It runs after Apply, with the new settings in place, and is
    // skipped without a document.
    SVSPDocument* document = mDialogController->FindDocument();
    CloseSheet(kConfirmed);
    if (document)
        document->Redraw();
}

void SCMoreContinuedOptions::Cancel()
{
    CloseSheet(kCancelled);
}

void SCMoreContinuedOptions::CloseSheet(int returnCode)
{
    // Tests and sets the flag in one step. The first call finds false and goes on to done; a
    // Cancel that arrives during or after it finds true and returns, so the first return code
    // stands.
    if (std::exchange(mEnded, true))
        return;
    mDialog->done(returnCode);
}
