#pragma once

#include "ui/widgets/SCOption.h"

#include <QWidget>

#include <memory>
#include <vector>

class QStandardItemModel;
class SCOptionsTableView;
class SCRoundedScrollView;
class SCThemeObserver;

// A themed single-column list of options (an icon and a line of text each) in a rounded scroll
// view. The option of the selected row goes to the handler whenever the selection changes, by
// mouse or keys; without a handler rows still select. Dark under any theme but the day theme.
class SCOptionsViewController : public QWidget {
    Q_OBJECT
public:
    explicit SCOptionsViewController(QWidget* parent = nullptr);
    ~SCOptionsViewController() override;

    // Appends an option at the end of the list.
    void AddOption(const QImage& image, const std::string& text);
    SCOptionHandler* GetOptionHandler() const { return mOptionHandler; }
    void SetOptionHandler(SCOptionHandler* handler) { mOptionHandler = handler; }
    // Reports the selected row's option (nothing without a handler or a selected row).
    void SelectOption();
    // Dark or light by the current colour theme.
    void RefreshTheme();

    int GetOptionCount() const { return static_cast<int>(mDataSource.size()); }
    SCOptionsTableView* GetTableView() const { return mTableView; }
    SCRoundedScrollView* GetRoundedScrollView() const { return mRoundedScrollView; }

private:
    void UpdateTableHeight();

    std::unique_ptr<SCThemeObserver> mThemeObserver;
    std::vector<SCOption> mDataSource;
    SCOptionHandler* mOptionHandler = nullptr;
    SCOptionsTableView* mTableView;
    SCRoundedScrollView* mRoundedScrollView;
    QStandardItemModel* mModel;
};
