#pragma once

#include "platform/views/SCTableViewController.h"

#include <string>
#include <vector>

// A table of texts, one a row, the same text in every column (UTF-8 texts shown as Qt strings).
class SCStringVectorTableViewController : public SCTableViewController {
    Q_OBJECT
public:
    explicit SCStringVectorTableViewController(QObject* parent = nullptr, int columns = 1);

    // Replaces the rows by a copy of the texts, or by none, and reloads the table.
    void SetData(const std::vector<std::string>& texts);
    void ClearData();
    const std::vector<std::string>& GetData() const { return mTexts; }
    // The first row whose text equals the text byte for byte; -1 when none does.
    int FindRowWithString(const std::string& text) const;
    // The selected row's text, and a row's; empty for no row or a row outside the list.
    std::string SelectedItem() const;
    std::string StringAtRow(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<std::string> mTexts;
    int mColumns;
};
