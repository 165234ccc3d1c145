/*
 * Shows the rows of mTableData through a small model and passes the user's actions to the handler.
 * The model holds no rows: it reads and erases them in the controller's vector, so changes to that
 * vector must be announced by Reset, RowChanged or RemoveRow. Actions start from the table's
 * single selected row and give the handler the row's index, the host's own number, while rowIndex
 * is the position in the vector and is renumbered when rows move. mPreviousSelectedRow remembers
 * the selection between signals, which lets the delete button follow it from row to row.
 */
#include "ui/widgets/SCHistoryViewController.h"

#include "ui/widgets/SCHistoryTableView.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// The table's rows over the controller's list: the name (editable), the date text, the column of
// the delete buttons.
class SCHistoryModel : public QAbstractTableModel {
public:
    explicit SCHistoryModel(SCHistoryViewController& controller) : QAbstractTableModel(&controller), mController(controller) {}

    int rowCount(const QModelIndex& parent) const override {
        // Zero under a valid parent keeps the table flat: its cells have no children.
        return parent.isValid() ? 0 : static_cast<int>(mController.GetTableData().size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 3; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount({}))
            return {};
        const SCHistoryRowData& row = mController.GetTableData()[static_cast<std::size_t>(index.row())];
        if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole) {
            if (index.column() == SCHistoryViewController::kNameColumn)
                return row.name;
            // The date has no edit value, so a request for one falls through to the empty answer
            // below.
            if (index.column() == SCHistoryViewController::kDateColumn && role != Qt::EditRole)
                return mController.GetFormattedDate(row.date);
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        static const char* const kColumns[] = {"Name", "Date", "Delete Button"};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 3)
            return QString::fromLatin1(kColumns[section]);
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags flags = QAbstractTableModel::flags(index);
        if (index.column() == SCHistoryViewController::kNameColumn)
            flags |= Qt::ItemIsEditable;
        return flags;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole || index.column() != SCHistoryViewController::kNameColumn)
            return false;
        // The row of the index is not passed on: the controller writes to its selected row and
        // announces the change itself through RowChanged.
        mController.ControlTextDidEndEditing(value.toString());
        return true;
    }

    // The vector has already changed when this runs. The reset makes the view drop its selection
    // and cell widgets and read the rows again.
    void Reset() {
        beginResetModel();
        endResetModel();
    }
    // Spans all three columns, so that a rename repaints the date along with the name.
    void RowChanged(int row) { Q_EMIT dataChanged(index(row, 0), index(row, columnCount({}) - 1)); }
    // The erase has to stand between the begin and end calls, since Qt adjusts its selection and
    // stored indexes around them. The row must be in range.
    void RemoveRow(int row) {
        beginRemoveRows({}, row, row);
        mController.GetTableData().erase(mController.GetTableData().begin() + row);
        endRemoveRows();
    }

private:
    SCHistoryViewController& mController;
};

SCHistoryViewController::SCHistoryViewController(QWidget* parent)
    : QWidget(parent),
      mHistoryTitle(new QLabel(tr("History"), this)),
      mTableView(new SCHistoryTableView(this)),
      mSearchField(new QLineEdit(this)),
      mToggleButton(new QPushButton(tr("History"), this)),
      mNewButton(new QPushButton(tr("New Chat"), this)),
      mModel(new SCHistoryModel(*this)),
      mClock([] { return QDateTime::currentSecsSinceEpoch(); }) {
    setObjectName(QString::fromLatin1(kNibName));
    mSearchField->setPlaceholderText(tr("Search"));
    mSearchField->setClearButtonEnabled(true);
    // The model comes first: setModel creates the selection model connected below, and the header
    // has no sections to size until the model supplies its columns.
    mTableView->setModel(mModel);
    mTableView->SetController(this);
    mTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    mTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A click on an already selected row, or the platform's edit key, starts a rename. Double
    // click is left out because it opens the entry.
    mTableView->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    mTableView->setTextElideMode(Qt::ElideRight);
    mTableView->setShowGrid(false);
    mTableView->setWordWrap(false);
    mTableView->verticalHeader()->hide();
    mTableView->horizontalHeader()->hide();
    mTableView->horizontalHeader()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    mTableView->horizontalHeader()->setSectionResizeMode(kDateColumn, QHeaderView::Fixed);
    mTableView->horizontalHeader()->setSectionResizeMode(kDeleteButtonColumn, QHeaderView::Fixed);
    mTableView->horizontalHeader()->resizeSection(kDateColumn, 80);
    mTableView->horizontalHeader()->resizeSection(kDeleteButtonColumn, 28);
    connect(mTableView, &QTableView::doubleClicked, this, [this] { SelectRow(); });
    connect(mTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { TableViewSelectionIsChanging(); });
    connect(mToggleButton, &QPushButton::clicked, this, [this] { ShowHideHistory(); });
    connect(mNewButton, &QPushButton::clicked, this, [this] { AddEntry(); });
    connect(mSearchField, &QLineEdit::textChanged, this, [this](const QString& text) { ApplyFilter(text); });

    auto* top = new QHBoxLayout;
    top->addWidget(mToggleButton);
    top->addWidget(mHistoryTitle, 1);
    top->addWidget(mNewButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(mSearchField);
    layout->addWidget(mTableView, 1);
}

SCHistoryViewController::~SCHistoryViewController() {
    // The table goes first: it still asks the model, which reads this controller's rows.
    delete mTableView;
}

void SCHistoryViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The selection at the time of showing becomes the one that the next change is compared with.
    mPreviousSelectedRow = SelectedRow();
}

// Single selection leaves at most one row here; -1 stands for none, and the callers test for it.
int SCHistoryViewController::SelectedRow() const {
    const QModelIndexList rows = mTableView->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void SCHistoryViewController::AddRowData(const QString& name, std::int64_t date, std::int64_t index) {
    SCHistoryRowData row{name, date, index, 0};
    if (name.isEmpty()) {
        // Only names made here advance the counter. After SetIndexer(4) the next unnamed row is
        // "Chat 5".
        ++mIndexer;
        row.name = QStringLiteral("%1 %2").arg(tr("Chat")).arg(mIndexer);
    }
    mTableData.push_back(std::move(row));
    // The position is taken after the push: the third row gets 3 - 1 = 2. The model is not told of
    // the new row, which is why a ReloadData has to follow.
    mTableData.back().rowIndex = static_cast<std::int64_t>(mTableData.size()) - 1;
}

void SCHistoryViewController::ReloadData() {
    // The selected row stays selected when the list still has it, as before the reload.
    const int selected = SelectedRow();
    mModel->Reset();
    // The reset cleared the selection without a signal and took the delete button with it.
    // Forgetting the previous row before selecting again makes ShowHideDeleteButton see a change;
    // with the old number still here it would return early and the row would have no button.
    mPreviousSelectedRow = -1;
    for (int row = 0; row < static_cast<int>(mTableData.size()); ++row)
        mTableData[static_cast<std::size_t>(row)].rowIndex = row;
    // With row 2 selected and only two rows left, 2 < 2 fails and nothing is selected.
    if (selected >= 0 && selected < static_cast<int>(mTableData.size()))
        mTableView->selectionModel()->select(mModel->index(selected, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Null for a row whose cell holds no button.
QToolButton* SCHistoryViewController::GetDeleteButton(int row) const {
    return qobject_cast<QToolButton*>(mTableView->indexWidget(mModel->index(row, kDeleteButtonColumn)));
}

void SCHistoryViewController::PutDeleteButton(int row) {
    auto* button = new QToolButton;
    button->setText(QStringLiteral("\u00D7"));
    button->setAutoRaise(true);
    button->setAccessibleName(tr("Delete"));
    button->setToolTip(tr("Delete"));
    // The button does not keep its row number, which would go stale once rows above it are
    // deleted. DeleteRow looks up the selected row at the time of the click.
    connect(button, &QToolButton::clicked, this, [this] { DeleteRow(); });
    // The view takes ownership of the button, which was made without a parent.
    mTableView->setIndexWidget(mModel->index(row, kDeleteButtonColumn), button);
}

// Worked out at each request from the current clock, so "Today" turns into "Yesterday" after
// midnight without a change to the row.
QString SCHistoryViewController::GetFormattedDate(std::int64_t seconds) const { return SCHistoryDateText(seconds, mClock()); }

// Searches from the top, so the first row wins if two share an index. The answer is the stored
// rowIndex, which is right only while every change of the list renumbers the rows.
std::int64_t SCHistoryViewController::GetRowForIndex(std::int64_t index) const {
    for (const SCHistoryRowData& row : mTableData)
        if (row.index == index)
            return row.rowIndex;
    return -1;
}

// Moves the button along with the selection: from row 1 to row 3, row 3 gets one and row 1 loses
// its own. An unchanged row returns early and keeps the button it has.
void SCHistoryViewController::ShowHideDeleteButton() {
    const int selected = SelectedRow();
    if (selected < 0 || selected == mPreviousSelectedRow)
        return;
    // Only the selected row has its button: the previous row's goes.
    PutDeleteButton(selected);
    // The previous row may lie past the end of a list that has since become shorter, hence the
    // range test.
    if (mPreviousSelectedRow >= 0 && mPreviousSelectedRow < static_cast<std::int64_t>(mTableData.size()))
        mTableView->setIndexWidget(mModel->index(static_cast<int>(mPreviousSelectedRow), kDeleteButtonColumn), nullptr);
}

void SCHistoryViewController::TableViewSelectionIsChanging() {
    // The button moves first, because it needs the old row number that the next statement
    // overwrites.
    ShowHideDeleteButton();
    mPreviousSelectedRow = SelectedRow();
}

void SCHistoryViewController::ShowHideHistory() {
    if (mHistoryHandler)
        mHistoryHandler->ShowHideHistory();
}

// Adds no row itself; a new one appears once the host calls AddRowData and ReloadData.
void SCHistoryViewController::AddEntry() {
    if (mHistoryHandler)
        mHistoryHandler->AddEntry();
}

void SCHistoryViewController::DeleteRow() {
    const int selected = SelectedRow();
    if (selected < 0 || selected >= static_cast<int>(mTableData.size()))
        return;
    // The handler is told first, while the row still exists to supply its index.
    if (mHistoryHandler)
        mHistoryHandler->DeleteEntry(mTableData[static_cast<std::size_t>(selected)].index);
    mModel->RemoveRow(selected);
    // The rows below move up; Qt draws their cells afresh at once, so they take their new rows now.
    for (std::size_t row = static_cast<std::size_t>(selected); row < mTableData.size(); ++row)
        mTableData[row].rowIndex = static_cast<std::int64_t>(row);
    // Removing a row can move or clear the selection, so the remembered row is read again from the
    // table.
    mPreviousSelectedRow = SelectedRow();
}

void SCHistoryViewController::SelectRow() {
    const int selected = SelectedRow();
    if (selected < 0 || selected >= static_cast<int>(mTableData.size()))
        return;
    // The handler gets the host's index, not the row number: if the top row holds index 7, it is
    // sent 7, whatever the filter has left out.
    if (mHistoryHandler)
        mHistoryHandler->SelectEntry(mTableData[static_cast<std::size_t>(selected)].index);
}

// Nothing is filtered here. The handler gets the text in UTF-8, empty when the field is cleared,
// and the reload then shows whatever rows the vector holds.
void SCHistoryViewController::ApplyFilter(const QString& filter) {
    if (mHistoryHandler)
        mHistoryHandler->ApplyFilter(filter.toStdString());
    ReloadData();
}

void SCHistoryViewController::ControlTextDidEndEditing(const QString& name) {
    const int selected = SelectedRow();
    if (selected < 0 || selected >= static_cast<int>(mTableData.size()))
        return;
    SCHistoryRowData& row = mTableData[static_cast<std::size_t>(selected)];
    // An empty name is kept as it is; the "Chat" numbering applies only to rows being added.
    row.name = name;
    if (mHistoryHandler)
        mHistoryHandler->RenameEntry(name.toStdString(), row.index, row.rowIndex);
    row.date = mClock();
    // The row shows its new name and date; the selection stays on it.
    mModel->RowChanged(selected);
    mTableView->selectionModel()->select(mModel->index(selected, 0),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}
