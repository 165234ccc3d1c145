#pragma once

#include <QAbstractTableModel>
#include <QPointer>

#include <functional>
#include <string>

class QAbstractItemView;

// The base of the controllers that fill the program's tables: the controller is the table's
// model, keeps the table it serves, answers its selected row and runs SelectionChanged on every
// change of the table's selection. When the controller goes first it takes itself off the table.
class SCTableViewController : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SCTableViewController(QObject* parent = nullptr);
    ~SCTableViewController() override;

    QAbstractItemView* GetTableView() const;
    // Becomes the table's model (nothing for null) and follows its selection.
    void SetTableView(QAbstractItemView* table);
    // The first selected row; -1 when none is selected or there is no table.
    int SelectedRow() const;
    // Runs on every selection change of the table; nothing here.
    virtual void SelectionChanged() {}

protected:
    // The first of count rows whose text equals the wanted one byte for byte; -1 when none does.
    static int FindFirstRow(int count, const std::function<std::string(int)>& textAt, const std::string& wanted);

private:
    QPointer<QAbstractItemView> mTableView;
};
