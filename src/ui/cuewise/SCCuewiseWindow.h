#pragma once

#include "model/scripttext/cuewise/SVCuewiseWindow.h"

#include <QFont>

#include <memory>
#include <string>
#include <vector>

class SCCuewisePanel;
class SCCuewiseTableModel;
class SCCuewiseTableView;
class QWidget;

// The Cuewise list window over Qt: a tool window that never takes the keyboard focus and never
// activates (the script view keeps typing), with a table of the entries, an icon column that the
// alternates list shows and word-wrapped rows. The size and the place come from the shared layout
// arithmetic: fitted to the entries (3 to 18 rows) or at the stored width, below the caret line
// or above it near the bottom of the screen. Every way the panel goes away (Hide, a close by the
// window manager, the panel hidden) stores its frame as the manager's list window rectangle, in
// Qt's screen points, and ends in DidHide, so that the background text processors never stay
// off. Under Wayland the compositor places the panel; only its size is set. Main thread only.
class SCCuewiseWindow : public SVCuewiseWindow {
public:
    // Room beside the entry column (the icon column's and the margins').
    static constexpr int kColumnMargin = 28;
    // The icon column's width and the icons' drawing box.
    static constexpr int kIconSize = 50;

    SCCuewiseWindow();
    ~SCCuewiseWindow() override;

    bool HandleKey(const SVKeyEvent& event) override;
    const std::vector<SVCuewiseListItem>& GetItems() const override { return mItems; }
    void SetItems(const std::vector<SVCuewiseListItem>& items) override;
    bool IsVisible() const override { return mVisible; }
    void SelectRow(int index) override;
    SVCuewiseListItem GetSelectedItem() const override;
    void Hide() override;
    void Show(const std::string& title) override;

    // The selected row; -1 when none.
    int GetSelectedRow() const;
    // The table's row height plus its vertical spacing: the unit of the fitted height.
    int GetRowHeight() const;
    // The narrowest the panel becomes: its minimum for the title and style plus 6 points.
    int GetMinimumWidth() const { return mMinimumWidth; }
    // The system font of 13 points; scaled by the zoom of the front script while icons show.
    QFont GetFont() const;
    QWidget* GetPanel() const;
    SCCuewiseTableView* GetTable() const { return mTable; }

    // The panel went away by whatever road: the frame stored (once per showing), then DidHide.
    void PanelHidden();

private:
    // Sizes and places the panel for the entries; sets the row heights and the entry column.
    void Layout();
    // The height of a row's text wrapped at the width, never less than the row height.
    int WrappedRowHeight(int row, int width) const;
    void StoreFrame() const;

    std::vector<SVCuewiseListItem> mItems;
    std::unique_ptr<SCCuewisePanel> mPanel;
    SCCuewiseTableModel* mModel = nullptr;
    SCCuewiseTableView* mTable = nullptr;
    int mMinimumWidth = 0;
    bool mVisible = false;
};
