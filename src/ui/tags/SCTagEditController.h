#pragma once

#include "model/tags/display/SVTagEditController.h"

#include <functional>
#include <memory>

class SCTagDisplayMgr;
class SCTagEditViewController;

// The tag-edit popover of a script window: a request for a selection shows it after a delay
// (0.2 s, restarted while the writer still extends the selection: Shift or the left mouse
// button held). The delay and the query of the writer's input can be replaced (tests: offscreen
// holds no key or button).
class SCTagEditController : public SVTagEditController {
public:
    using ExtendingQuery = std::function<bool()>;
    static constexpr int kShowDelayMilliseconds = 200;

    explicit SCTagEditController(SCTagDisplayMgr* manager);
    ~SCTagEditController() override;

    // Whether the application's Spelling panel is on screen.
    bool IsSpellingPanelShown() const override;
    bool ShowForSelection(const SVGenericRange<int>& range) override;
    void ClosePopover() override;
    bool IsPopoverShown() const override;
    void RefreshPopover() override;
    void ScrollPositionChanged(int x, int y) override;

    SCTagEditViewController& GetViewController() const { return *mViewController; }
    SCTagDisplayMgr* GetSCTagDisplayMgr() const;

    void SetShowDelay(int milliseconds);
    int GetShowDelay() const { return mShowDelay; }
    void SetExtendingQuery(ExtendingQuery query) { mIsExtending = std::move(query); }
    // Shift held or the left mouse button down, by the installed query.
    bool IsWriterExtendingSelection() const { return mIsExtending(); }

    // Whether the current request's delay is still running.
    bool IsShowPending() const;

private:
    std::unique_ptr<SCTagEditViewController> mViewController;
    int mShowDelay = kShowDelayMilliseconds;
    ExtendingQuery mIsExtending;
};
