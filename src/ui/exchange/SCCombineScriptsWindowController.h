#pragma once

#include "ui/exchange/SCCombineScriptsTableViewController.h"

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

// The modal window shown before scripts are combined: a sentence naming the base script and the
// scripts to append, in order, which the writer reorders by dragging rows within the list (drags
// from anywhere else are refused). The list is the caller's own and is reordered in place; OK
// ends the run with 1, Cancel with 0 (the list keeps any new order). Main thread only.
class SCCombineScriptsWindowController : public QDialog {
    Q_OBJECT
public:
    static constexpr char kBaseTextPrefix[] = "Append the following files to a new copy of ";

    // The list is not owned and must outlive the window.
    SCCombineScriptsWindowController(std::vector<std::string>& paths, const std::string& basePath,
                                     QWidget* parent = nullptr);
    ~SCCombineScriptsWindowController() override;

    QListWidget* GetTableView() const { return mTableView; }
    QLabel* GetBaseTextField() const { return mBaseTextField; }
    QPushButton* GetOkButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }
    // What a drop of the rows on the drop row does: the list reorders, the rows show it and the
    // selection clears. Answers whether anything moved.
    bool DropRows(const std::vector<int>& rows, int dropRow);

    void Ok();
    void Cancel();

private:
    void ReloadTable();

    std::vector<std::string>& mPaths;
    std::string mBasePath;
    SCCombineScriptsTableViewController mDataSource;
    QListWidget* mTableView = nullptr;
    QLabel* mBaseTextField = nullptr;
    QPushButton* mOkButton = nullptr;
    QPushButton* mCancelButton = nullptr;
};
