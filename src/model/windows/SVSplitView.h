#pragma once

#include "core/services/notify/SVSubject.h"

#include <memory>

class SVSplitViewCommandFactory;
class SVView;

// The one or two panels of a script window, as the window layer holds them: which panel views
// it shows (panel types 1 script text, 2 outline, 3 index cards, 4 Plotwall), how they are split
// (0 not split, 1 stacked, 2 side by side), which one has the focus, and the factory of the
// layout commands. The platform forms derive from it. Main thread only.
class SVSplitView : public SVSubject {
public:
    static constexpr char kSplitViewChanged[] = "Split View Changed";
    static constexpr int kNotSplit = 0;
    static constexpr int kStacked = 1;
    static constexpr int kSideBySide = 2;

    SVSplitView();
    SVSplitView(const SVSplitView&) = delete;
    SVSplitView& operator=(const SVSplitView&) = delete;
    ~SVSplitView() override;

    // The panel views; null where there is none.
    virtual SVView* GetFirstPanel() const = 0;
    virtual SVView* GetSecondPanel() const = 0;
    // The panel view that has the focus.
    virtual SVView* GetActivePanel() const = 0;
    virtual void SetActivePanel(SVView* panel) = 0;
    // 2 when the second panel reports itself focused, else 1.
    virtual int GetActivePanelIndex() const;
    // Puts a panel of the type showing the display mode at the index (1 or 2). A panel that has
    // the type already only takes the mode; another is replaced and the split view posts its own
    // notice. Answers whether a new panel view was made.
    virtual bool SetPanelType(int index, short panelType, int displayMode) = 0;
    virtual short GetSplitMode() const = 0;
    virtual void SetSplitMode(short mode) = 0;
    virtual void SwapPanels() = 0;
    virtual short GetDividerPosition() const = 0;
    // The divider position less the divider's 7 points.
    virtual short GetFirstPanelExtent() const;
    // The platform forms move the divider; here it throws std::logic_error "not implemented".
    virtual void SetDividerPosition(short position);

    // The second panel view when the active one is the first, else the first.
    SVView* GetInactivePanel() const;
    bool IsSplit() const { return GetSplitMode() != kNotSplit; }
    // Locks (or unlocks) every layout command of the split view's factory but the themes.
    void SetCommandsLocked(bool locked);
    SVSplitViewCommandFactory& GetCommandFactory() const { return *mCommandFactory; }

private:
    std::unique_ptr<SVSplitViewCommandFactory> mCommandFactory;
};
