/*
 * Keeps a one-column table in step with a list of options and reports the selected one. AddOption
 * puts an option in mDataSource and a matching row in mModel, so a row number is also an index
 * into mDataSource. A selection change runs SelectOption, which looks the option up by that number
 * and hands it to the handler. The table is kept at least as tall as its rows, and the rounded
 * view around it scrolls.
 */
#include "ui/widgets/SCOptionsViewController.h"

#include "core/services/app/SVAppPrefs.h"
#include "platform/views/SCRoundedScrollView.h"
#include "platform/views/SCThemeObserver.h"
#include "ui/widgets/SCOptionTableCellView.h"
#include "ui/widgets/SCOptionsTableView.h"
#include "ui/windows/support/SCWindowAppearance.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QVBoxLayout>

SCOptionsViewController::SCOptionsViewController(QWidget* parent)
    : QWidget(parent),
      mTableView(new SCOptionsTableView),
      mRoundedScrollView(new SCRoundedScrollView(this)),
      mModel(new QStandardItemModel(0, 1, this)) {
    mThemeObserver = std::make_unique<SCThemeObserver>([this] { RefreshTheme(); });
    mTableView->setObjectName(QString::fromLatin1(SCOptionTableCellView::kCellIdentifier));
    mTableView->setItemDelegate(new SCOptionTableCellView(mTableView));
    mTableView->setModel(mModel);
    mTableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    mTableView->verticalHeader()->setDefaultSectionSize(SCOptionTableCellView::kRowHeight);
    // setModel gives the table a new selection model, so this connection has to follow it.
    connect(mTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { SelectOption(); });
    mRoundedScrollView->setWidgetResizable(true);
    mRoundedScrollView->setFrameShape(QFrame::NoFrame);
    mRoundedScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mRoundedScrollView->setWidget(mTableView);
    mRoundedScrollView->SetShouldDrawCustomCorners(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mRoundedScrollView);
    UpdateTableHeight();
    RefreshTheme();
}

// Defined here, where SCThemeObserver is a complete type, as the unique_ptr needs to delete it.
SCOptionsViewController::~SCOptionsViewController() = default;

void SCOptionsViewController::AddOption(const QImage& image, const std::string& text) {
    mDataSource.push_back({image, text});
    auto* item = new QStandardItem(QString::fromStdString(text));
    item->setData(image, Qt::DecorationRole);
    item->setEditable(false);
    mModel->appendRow(item);
    UpdateTableHeight();
}

void SCOptionsViewController::SelectOption() {
    if (!mOptionHandler)
        return;
    // Clearing the selection also fires selectionChanged, so there may be no row.
    const QModelIndexList rows = mTableView->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const int row = rows.front().row();
    if (row < 0 || row >= GetOptionCount())
        return;
    // A copy, so a handler that adds options, which may reallocate mDataSource, keeps a valid
    // option.
    const SCOption option = mDataSource[static_cast<std::size_t>(row)];
    mOptionHandler->OnOptionSelected(option);
}

void SCOptionsViewController::RefreshTheme() {
    const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance();
    setPalette(prefs && prefs->IsNonDayTheme() ? sv::ui::DarkWindowPalette() : sv::ui::LightWindowPalette());
}

void SCOptionsViewController::UpdateTableHeight() {
    // Three options ask for three row heights; AddOption calls this after growing mDataSource,
    // which supplies the count.
    mTableView->setMinimumHeight(GetOptionCount() * SCOptionTableCellView::kRowHeight);
}
