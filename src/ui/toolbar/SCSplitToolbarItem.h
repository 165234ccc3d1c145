#pragma once

#include "ui/toolbar/SCDropDownToolbarItem.h"

#include <QAction>

// The split pop-up of a script window: swap panels 50307, not split 50306, split side by side
// 50305 and split stacked 50304. While its window is shown, swap and not split are enabled
// exactly when the window's split view (else the display manager's front one) exists and is
// split, and the two splits unless the application vetoes them. Choosing an item runs its
// command on that split view.
class SCSplitToolbarItem : public SCDropDownToolbarItem {
    Q_OBJECT
public:
    static constexpr int kSwapPanels = 50307;
    static constexpr int kNotSplit = 50306;
    static constexpr int kSideBySide = 50305;
    static constexpr int kStacked = 50304;

    explicit SCSplitToolbarItem(SCCommandRoad& road, QObject* parent = nullptr);

    void Validate() override;

protected:
    // The menu form shows and runs what the pop-up does.
    void MenuFormWillOpen(QMenu& menuForm) override;
    void MenuFormItemChosen(QAction& copy) override { Choose(copy.data().toInt()); }

private:
    void Choose(int commandID);
};
