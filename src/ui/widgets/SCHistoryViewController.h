#pragma once

#include "ui/widgets/SCHistoryHandler.h"

#include <QVariantList>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class SCHistoryModel;
class SCHistoryTableView;

// The chat history list: a table of the host's conversations (name, date text, and a delete button
// shown on the selected row only), a filter field, and buttons to show or hide the history and to
// start an entry. It keeps no conversation: it shows the rows the host adds and hands every change
// to the handler.
class SCHistoryViewController : public QWidget {
    Q_OBJECT
public:
    static constexpr char kNibName[] = "HistoryView";
    static constexpr int kNameColumn = 0;
    static constexpr int kDateColumn = 1;
    static constexpr int kDeleteButtonColumn = 2;

    explicit SCHistoryViewController(QWidget* parent = nullptr);
    ~SCHistoryViewController() override;

    SCHistoryHandler* GetHistoryHandler() const { return mHistoryHandler; }
    void SetHistoryHandler(SCHistoryHandler* handler) { mHistoryHandler = handler; }
    // The clock of "now" (seconds since 1970); the system's by default.
    void SetClock(std::function<std::int64_t()> clock) { mClock = std::move(clock); }

    // Appends a row; an empty name becomes "Chat 1", "Chat 2"… (named rows keep their name and do
    // not advance the number). The table shows it after ReloadData.
    void AddRowData(const QString& name, std::int64_t date, std::int64_t index);
    void ReloadData();
    QString GetFormattedDate(std::int64_t seconds) const;
    // The row shown for the entry, or -1.
    std::int64_t GetRowForIndex(std::int64_t index) const;

    // The actions.
    void ShowHideHistory();
    void AddEntry();
    void DeleteRow();
    void SelectRow();
    void ApplyFilter(const QString& filter);
    // A name edited in the list: the selected row takes it, the host is told, the date becomes now.
    void ControlTextDidEndEditing(const QString& name);

    std::vector<SCHistoryRowData>& GetTableData() { return mTableData; }
    std::int64_t GetIndexer() const { return mIndexer; }
    void SetIndexer(std::int64_t indexer) { mIndexer = indexer; }
    std::int64_t GetPreviousSelectedRow() const { return mPreviousSelectedRow; }
    const QVariantList& GetLayoutArray() const { return mLayoutArray; }
    void SetLayoutArray(const QVariantList& layout) { mLayoutArray = layout; }
    SCHistoryTableView* GetTableView() const { return mTableView; }
    QLabel* GetHistoryTitle() const { return mHistoryTitle; }
    QLineEdit* GetSearchField() const { return mSearchField; }
    QPushButton* GetToggleButton() const { return mToggleButton; }
    QPushButton* GetNewButton() const { return mNewButton; }
    // The delete button of the row: the selected row's only (none for the others).
    QToolButton* GetDeleteButton(int row) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int SelectedRow() const;
    void ShowHideDeleteButton();
    void PutDeleteButton(int row);
    void TableViewSelectionIsChanging();

    std::int64_t mIndexer = 0;
    SCHistoryHandler* mHistoryHandler = nullptr;
    QLabel* mHistoryTitle;
    SCHistoryTableView* mTableView;
    QLineEdit* mSearchField;
    QPushButton* mToggleButton;
    QPushButton* mNewButton;
    std::int64_t mPreviousSelectedRow = -1;
    QVariantList mLayoutArray;
    std::vector<SCHistoryRowData> mTableData;
    SCHistoryModel* mModel;
    std::function<std::int64_t()> mClock;
};
