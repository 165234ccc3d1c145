#pragma once

#include "core/services/notify/SVObserver.h"
#include "model/windows/SVSplitView.h"
#include "ui/windows/split/SCPanelViews.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class SCSPSplitView;
class SCView;
class SVCommandUIObject;
class SVSplitViewState;

// The split view of a script window over its splitter widget: it owns the one or two panel
// views, arranges them stacked or side by side, moves the divider, and runs the layout commands
// of its factory. The active panel is the one whose view has the window's focus. Main thread
// only.
class SCSplitView : public SVSplitView, public SVObserver {
public:
    static constexpr char kPaneDeactivated[] = "Pane Deactivated";
    static constexpr char kSplitViewPanelActivated[] = "SplitView Panel Activated";
    static constexpr char kSplitViewPanelDeactivated[] = "SplitView Panel Deactivated";
    static constexpr char kSwitchPanelType[] = "switch panel type";
    static constexpr std::uint32_t kSplitFlags = 0x840;

    // Takes over the widget (its previous panels are removed) for the panels of the context.
    SCSplitView(SCSPSplitView& widget, SCPanelContext context);
    SCSplitView(const SCSplitView&) = delete;
    SCSplitView& operator=(const SCSplitView&) = delete;
    ~SCSplitView() override;

    SVView* GetFirstPanel() const override;
    SVView* GetSecondPanel() const override;
    SVView* GetActivePanel() const override;
    void SetActivePanel(SVView* panel) override;
    bool SetPanelType(int index, short panelType, int displayMode) override;
    short GetSplitMode() const override;
    void SetSplitMode(short mode) override;
    void SwapPanels() override;
    short GetDividerPosition() const override;
    void SetDividerPosition(short position) override;

    void Notify(const SVNotification& notification) override;
    // The two panels side by side or stacked, the divider at the requested position (from the
    // start when positive, from the end when negative, halfway at 0); the first panel keeps the
    // focus.
    virtual void SplitSideBySide(std::unique_ptr<SCView> first, std::unique_ptr<SCView> second,
                                 short requestedPosition, std::uint32_t flags);
    virtual void SplitStacked(std::unique_ptr<SCView> first, std::unique_ptr<SCView> second,
                              short requestedPosition, std::uint32_t flags);
    // A coordinate at or past the divider of a split view.
    virtual bool IsPastDivider(int coordinate) const;

    // The panel type of the active panel, 0 without one.
    int GetActivePanelType() const;
    // The first panel of the type, else the second one while split; null when neither has it.
    SVView* FindPanelOfType(int panelType) const;
    SCView* GetFirstView() const { return mFirst.get(); }
    SCView* GetSecondView() const { return mSecond.get(); }
    SCSPSplitView& GetWidget() const { return *mWidget; }

    // Told of each panel view the split view makes or is given, once it is in place (added), and
    // of each one before it goes (not added) while the split view lasts.
    using PanelListener = std::function<void(SCView& panel, bool added)>;
    void SetPanelListener(PanelListener listener) { mPanelListener = std::move(listener); }

    // Applies a stored layout over the default one: split, divider, the panels' types and modes,
    // the active panel and the commands' lock.
    void ApplyState(const SVSplitViewState& state);
    // Runs the layout command of the id; an id without command, or one that shows a panel type
    // no maker makes yet, does nothing.
    void PerformCommand(int commandID);
    // Validates the UI object by its command; disabled without one or for a panel type no maker
    // makes yet.
    void UpdateCommand(SVCommandUIObject& uiObject);

private:
    void Split(short mode, std::unique_ptr<SCView> first, std::unique_ptr<SCView> second, short requestedPosition,
               std::uint32_t flags);
    bool ShowsUnmadePanel(int commandID) const;
    SCView* ViewOf(const SVView* panel) const;
    // Tells the listener of a panel put in place, or of one about to go, once each.
    void Tell(SCView* panel, bool added);

    SCSPSplitView* mWidget;
    SCPanelContext mContext;
    std::unique_ptr<SCView> mFirst;
    std::unique_ptr<SCView> mSecond;
    PanelListener mPanelListener;
    // The panels in place that the listener was told of.
    std::vector<const SCView*> mPlaced;
    std::uint32_t mFlags = 0;
    short mDividerPosition = 0;
    short mRequestedPosition = 0;
    bool mFollowsSplitFlag = true;
};
