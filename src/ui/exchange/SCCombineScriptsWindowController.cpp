/*
 * Shows the scripts to append and lets the writer reorder them. A drop on the list widget is
 * turned into row numbers and a drop row, which go through DropRows to the data source; that
 * changes the caller's vector, and the widget is then refilled from it. The vector is thus the
 * only record of the order, and the widget's rows just mirror it.
 */
#include "ui/exchange/SCCombineScriptsWindowController.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// The list of the window: rows move within it only; the drop itself is the window's rule, not
// the widget's own move.
class CombineScriptsList : public QListWidget {
public:
    using DropHandler = std::function<void(const std::vector<int>& rows, int dropRow)>;

    CombineScriptsList(QWidget* parent, DropHandler onDrop) : QListWidget(parent), mOnDrop(std::move(onDrop))
    {
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        setDragDropMode(QAbstractItemView::InternalMove);
        setDefaultDropAction(Qt::MoveAction);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (event->source() == this)
            QListWidget::dragEnterEvent(event);
        else
            event->ignore();
    }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (event->source() == this)
            QListWidget::dragMoveEvent(event);
        else
            event->ignore();
    }
    void dropEvent(QDropEvent* event) override
    {
        if (event->source() != this) {
            event->ignore();
            return;
        }
        // Empty space below the rows means the end, count(). Over an item the drop goes before it,
        // or after it when the indicator is below: below row 1 gives drop row 2.
        int dropRow = count();
        const QModelIndex target = indexAt(event->position().toPoint());
        if (target.isValid()) {
            dropRow = target.row();
            if (dropIndicatorPosition() == QAbstractItemView::BelowItem)
                ++dropRow;
        }
        std::vector<int> rows;
        for (const QModelIndex& index : selectionModel()->selectedRows())
            rows.push_back(index.row());
        // Qt does not promise the selected rows in list order. Sorting keeps the moved files in
        // their relative order, since AcceptDrop inserts them in the order given.
        std::sort(rows.begin(), rows.end());
        // The rows are put back by the window; the widget moves nothing itself.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        // This comes last because the handler clears and refills the list, after which the target
        // index is no longer valid.
        mOnDrop(rows, dropRow);
    }

private:
    DropHandler mOnDrop;
};

} // namespace

SCCombineScriptsWindowController::SCCombineScriptsWindowController(std::vector<std::string>& paths,
                                                                   const std::string& basePath, QWidget* parent)
    : QDialog(parent), mPaths(paths), mBasePath(basePath)
{
    setWindowTitle(QStringLiteral("Combine Scripts"));
    setModal(true);
    mBaseTextField = new QLabel(this);
    mBaseTextField->setWordWrap(true);
    mTableView = new CombineScriptsList(this, [this](const std::vector<int>& rows, int dropRow) {
        DropRows(rows, dropRow);
    });
    mOkButton = new QPushButton(QStringLiteral("OK"), this);
    mOkButton->setDefault(true);
    mCancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    connect(mOkButton, &QPushButton::clicked, this, &SCCombineScriptsWindowController::Ok);
    connect(mCancelButton, &QPushButton::clicked, this, &SCCombineScriptsWindowController::Cancel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mOkButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mBaseTextField);
    layout->addWidget(mTableView);
    layout->addLayout(buttons);

    // The source must have its list before the first fill; without one it reports no rows.
    mDataSource.SetData(&mPaths);
    ReloadTable();
    const std::string base = SCCombineScriptsTableViewController::NameOfPath(mBasePath);
    mBaseTextField->setText(QString::fromStdString(std::string(kBaseTextPrefix) + "\"" + base + "\""));
}

SCCombineScriptsWindowController::~SCCombineScriptsWindowController()
{
    mDataSource.SetData(nullptr);
}

// The refill runs even when nothing moved, so the widget matches the list either way.
bool SCCombineScriptsWindowController::DropRows(const std::vector<int>& rows, int dropRow)
{
    const bool moved = mDataSource.AcceptDrop(rows, dropRow);
    mTableView->clearSelection();
    ReloadTable();
    return moved;
}

void SCCombineScriptsWindowController::ReloadTable()
{
    mTableView->clear();
    for (int row = 0; row < mDataSource.GetRowCount(); ++row)
        mTableView->addItem(QString::fromStdString(mDataSource.GetRowText(row)));
}

void SCCombineScriptsWindowController::Ok()
{
    hide();
    // Ends exec() with 1, the one code on which CombineFilesFrom goes on.
    done(1);
}

void SCCombineScriptsWindowController::Cancel()
{
    hide();
    // Zero is also what QDialog gives for Escape or a closed window, so those end the run like
    // Cancel.
    done(0);
}
