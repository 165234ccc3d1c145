/*
 * Collects a tag text and a category row for the given scenes and keeps them for the caller to
 * read; it tags nothing itself. Filling the tables and reacting to selections and typing are left
 * to mTaggingController, which reaches the widgets through the delegate methods. For enabling the
 * Add button the category row comes from the tag display manager, not from the table. OnSubmit
 * copies the input into mLabel and mCatRow before it closes with 1; OnCancel closes with 0 and
 * copies nothing.
 */
#include "ui/navigator/panes/SCTagSceneDialog.h"

#include "core/resources/SVStringResource.h"
#include "model/navigator/tags/SVNavTagsController.h"
#include "model/script/scenes/SVScene.h"
#include "model/tags/display/SVTagDisplayMgr.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QTableWidget* MakeSceneDialogTable(QWidget* parent, const char* name)
{
    auto* table = new QTableWidget(0, 1, parent);
    table->setObjectName(QString::fromUtf8(name));
    table->horizontalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return table;
}

} // namespace

std::string SCTagSceneDialog::HeadingText(const std::vector<SVScene>& scenes)
{
    if (scenes.size() == 1)
        return scenes.front().GetNumberedHeadingText();
    if (scenes.size() >= 2)
        return GetStringResourceText(
            SVStringResourceFactory::CreateStringResource(SVNavTagsController::kSeveralScenesString));
    return {};
}

// mTaggingController is given the dialog while the widget pointers, declared after it, are not yet
// set, so it must not use the delegate's getters during its own construction.
SCTagSceneDialog::SCTagSceneDialog(SVTagDisplayMgr& manager, const std::vector<SVScene>& scenes, QWidget* parent)
    : QDialog(parent), mTagDispMgr(manager), mSelectedScenes(scenes), mTaggingController(*this)
{
    setObjectName(QStringLiteral("TagSceneDlg"));
    setWindowTitle(QStringLiteral("Add Tag to Scene"));
    mSceneHeading = new QLabel(QString::fromStdString(HeadingText(scenes)), this);
    mSceneHeading->setObjectName(QStringLiteral("sceneHeading"));
    mCatTable = MakeSceneDialogTable(this, "catTable");
    mExistingDefsTable = MakeSceneDialogTable(this, "existingDefsTable");
    mTagLabelField = new QLineEdit(this);
    mTagLabelField->setObjectName(QStringLiteral("tagLabelField"));
    mOkBtn = new QPushButton(QStringLiteral("Add"), this);
    mOkBtn->setDefault(true);
    mCancelBtn = new QPushButton(QStringLiteral("Cancel"), this);

    auto* tables = new QHBoxLayout;
    tables->addWidget(mCatTable);
    tables->addWidget(mExistingDefsTable);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(mCancelBtn);
    buttons->addWidget(mOkBtn);
    auto* column = new QVBoxLayout(this);
    column->addWidget(mSceneHeading);
    column->addLayout(tables, 1);
    column->addWidget(mTagLabelField);
    column->addLayout(buttons);

    // The tables are filled and the row is selected before the signals are connected, so this
    // first setup does not come back as a user's choice.
    mTaggingController.ReloadTable(mCatTable);
    mTaggingController.ReloadTable(mExistingDefsTable);
    const int row = mTagDispMgr.GetCategoryRow();
    SelectRow(row, mCatTable);
    if (row >= 0 && row < mCatTable->rowCount())
        mCatTable->scrollToItem(mCatTable->item(row, 0));
    UpdateControls();

    connect(mCatTable, &QTableWidget::itemSelectionChanged, this,
            [this] { mTaggingController.TableSelectionDidChange(mCatTable); });
    connect(mExistingDefsTable, &QTableWidget::itemSelectionChanged, this,
            [this] { mTaggingController.TableSelectionDidChange(mExistingDefsTable); });
    connect(mTagLabelField, &QLineEdit::textChanged, this, [this] { mTaggingController.ControlTextDidChange(); });
    connect(mOkBtn, &QPushButton::clicked, this, [this] { OnSubmit(); });
    connect(mCancelBtn, &QPushButton::clicked, this, [this] { OnCancel(); });
}

void SCTagSceneDialog::SelectRow(int row, QTableWidget* table)
{
    // Below -1 the selection stays as it is, -1 or a row past the end clears it, and other rows
    // are selected: in a table of 5 rows, -2 does nothing, 5 clears and 4 selects the last.
    if (row < -1)
        return;
    // With the table's signals blocked, itemSelectionChanged is not sent, so a selection made by
    // code does not run TableSelectionDidChange again.
    const QSignalBlocker quiet(table);
    if (row == -1 || row >= table->rowCount()) {
        table->clearSelection();
        return;
    }
    table->selectRow(row);
    table->scrollToItem(table->item(row, 0));
}

void SCTagSceneDialog::UpdateControls()
{
    const bool text = !mTagLabelField->text().trimmed().isEmpty();
    // Row 0 is "All", which is no category to put a tag in. The trim serves this test only: spaces
    // alone keep the button off, while OnSubmit stores the text as typed.
    mOkBtn->setEnabled(text && mTagDispMgr.GetCategoryRow() != 0);
}

void SCTagSceneDialog::OnSubmit()
{
    mLabel = mTagLabelField->text().toStdString();
    mCatRow = SCTaggingViewController::SelectedRow(mCatTable);
    done(1);
}

void SCTagSceneDialog::OnCancel() { done(0); }
