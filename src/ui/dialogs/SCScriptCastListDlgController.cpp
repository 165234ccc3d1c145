#include "ui/dialogs/SCScriptCastListDlgController.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "model/cast/SVCastList.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/script/SVScript.h"
#include "model/script/castlist/SVCastListUtils.h"
#include "model/scripttext/SVSPText.h"
#include "platform/loop/SCModalPresenter.h"
#include "ui/dialogs/SCCastListTableView.h"
#include "ui/dialogs/SCCastListTableViewController.h"
#include "ui/dialogs/SCScriptCastListDlg.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

namespace {

constexpr char kSortOrderChanged[] = "castlist sort order changed";

constexpr std::array kSortOptionTitles{"Alphabetical", "Order of appearance in each scene", "Custom order"};

} // namespace

int SCScriptCastListDlgController::DoScriptCastListDlg(SVScript& script, QWidget* parent)
{
    // The navigator's cast-list pane takes renames once there is one; this dialog's table offers
    // none without it.
    SCScriptCastListDlgController controller(script, nullptr, parent);
    return sv::platform::RunModal(controller.GetDialog());
}

SCScriptCastListDlgController::SCScriptCastListDlgController(SVScript& script, SVCastListRenamer* renamer,
                                                             QWidget* parent)
    : mDialog(new QDialog(parent)), mScriptCastListDialog(std::make_unique<SCScriptCastListDlg>()), mScript(script)
{
    mScriptCastListDialog->controller = this;
    mDialog->setWindowTitle(QString::fromLatin1(kTitle));
    mDialog->setModal(true);

    mSortLabel = new QLabel(QStringLiteral("Sort cast lists:"), mDialog);
    mSortOrderMatrix = new QButtonGroup(mDialog);
    auto* options = new QVBoxLayout;
    options->addWidget(mSortLabel);
    for (std::size_t option = 0; option < kSortOptionTitles.size(); ++option) {
        auto* button = new QRadioButton(QString::fromLatin1(kSortOptionTitles[option]), mDialog);
        mSortOrderMatrix->addButton(button, static_cast<int>(option));
        options->addWidget(button);
    }
    options->addStretch();

    mCastListTable = new SCCastListTableView(mDialog);
    mTableController = new SCCastListTableViewController(
        {QStringLiteral(" "), QString::fromLatin1(SCCastListTableViewController::kCharacterTitle)}, mDialog);
    mCastListTable->setModel(mTableController);
    mCastListTable->setColumnWidth(0, 28);
    mTableController->SetRowMovedHandler([this] { SetDocumentDirty(true); });

    auto* buttons = new QDialogButtonBox(mDialog);
    mOkButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    mCancelButton = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    mOkButton->setDefault(true);
    connect(mOkButton, &QPushButton::clicked, this, &SCScriptCastListDlgController::Ok);
    connect(mCancelButton, &QPushButton::clicked, this, &SCScriptCastListDlgController::Cancel);

    auto* body = new QHBoxLayout;
    body->addLayout(options);
    body->addWidget(mCastListTable, 1);
    auto* layout = new QVBoxLayout(mDialog);
    layout->addLayout(body);
    layout->addWidget(buttons);

    // What the writer sees: every cast member in the order the script's custom order gives.
    LoadSortPreference();
    const SVCastListUtils utils(&mScript);
    SVCastList castList = utils.GetScriptCastList();
    utils.SortByCustomOrder(castList);
    mTableController->SetData(castList, renamer);
    connect(mSortOrderMatrix, &QButtonGroup::idClicked, this, &SCScriptCastListDlgController::SortChanged);
    SetDocumentDirty(false);
}

SCScriptCastListDlgController::~SCScriptCastListDlgController()
{
    if (mDialog) {
        mCastListTable->setModel(nullptr);
        delete mDialog.data();
    }
}

void SCScriptCastListDlgController::LoadSortPreference()
{
    mSortOrder = mScript.GetCastListSortOption();
    if (QAbstractButton* button = mSortOrderMatrix->button(mSortOrder))
        button->setChecked(true);
    EnableCastListTable();
}

void SCScriptCastListDlgController::EnableCastListTable()
{
    mCastListTable->setEnabled(mSortOrder == SVCastList::kCustomOrder);
}

void SCScriptCastListDlgController::SortChanged(int option)
{
    mSortOrder = option;
    if (QAbstractButton* button = mSortOrderMatrix->button(option))
        button->setChecked(true);
    EnableCastListTable();
    SetDocumentDirty(true);
}

void SCScriptCastListDlgController::SaveSortPreference()
{
    mScript.SetCastListSortOption(mSortOrder);
    mScript.SaveCustomCastOrder(mTableController->GetCastList());
    SVNotificationCenter::GetInstance().PostNotification(kSortOrderChanged, &mScript);
}

void SCScriptCastListDlgController::Ok()
{
    if (mDocumentIsDirty) {
        SaveSortPreference();
        SVNotificationCenter::GetInstance().PostNotification(SVGalleyTextNotifications::kTextChanged, mScript.GetText());
        mScript.PostDocModified();
        SetDocumentDirty(false);
    }
    mDialog->done(kConfirmed);
}

void SCScriptCastListDlgController::Cancel()
{
    mDialog->done(kCancelled);
}
