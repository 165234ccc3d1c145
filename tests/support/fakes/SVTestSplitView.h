#pragma once

// Header only: the test executables of the model include it (the support library is below the
// model).
#include "core/services/display/SVDisplayPane.h"
#include "model/textpanes/SVView.h"
#include "model/windows/SVSplitView.h"

#include <functional>
#include <memory>
#include <utility>

// A pane that only keeps its display mode.
class SVTestDisplayPane : public SVDisplayPane {
public:
    explicit SVTestDisplayPane(int mode = 0) : mode(mode) {}
    int GetDisplayMode() const override { return mode; }
    void SetDisplayMode(int value) override { mode = value; }

    int mode;
};

// A panel view of a type over a pane: its own, the test's (not owned), or none.
class SVTestPanelView : public SVView {
public:
    SVTestPanelView(int type, std::unique_ptr<SVDisplayPane> ownPane)
        : type(type), mOwnPane(std::move(ownPane)), mPane(mOwnPane.get())
    {
    }
    SVTestPanelView(int type, SVDisplayPane* pane) : type(type), mPane(pane) {}

    int GetPanelType() const override { return type; }
    SVDisplayPane* GetPane() const override { return mPane; }
    void Refresh() override { ++refreshes; }
    bool IsFocused() const override { return focused; }

    int type;
    bool focused = false;
    int refreshes = 0;

private:
    std::unique_ptr<SVDisplayPane> mOwnPane;
    SVDisplayPane* mPane;
};

// A split view as the platform forms keep one: a first panel (script text in page view unless the
// test makes another), a second one while split, and the focused one. A panel of another type is
// made by the panel maker, which the test may replace (the default gives a panel over a pane of its
// own that keeps the mode). Counts the new panels it made.
class SVTestSplitView : public SVSplitView {
public:
    using PanelMaker = std::function<std::unique_ptr<SVTestPanelView>(short type, int mode)>;

    SVTestSplitView() : SVTestSplitView(DefaultMaker()) {}
    explicit SVTestSplitView(PanelMaker maker) : mMaker(std::move(maker))
    {
        mFirst = mMaker(SVView::kScriptPanel, 0);
        mFirst->focused = true;
    }

    static PanelMaker DefaultMaker()
    {
        return [](short type, int mode) {
            return std::make_unique<SVTestPanelView>(type, std::make_unique<SVTestDisplayPane>(mode));
        };
    }

    SVView* GetFirstPanel() const override { return mFirst.get(); }
    SVView* GetSecondPanel() const override { return mSecond.get(); }
    SVView* GetActivePanel() const override { return mSecond && mSecond->focused ? mSecond.get() : mFirst.get(); }
    void SetActivePanel(SVView* panel) override
    {
        if (panel != mFirst.get() && panel != mSecond.get())
            return;
        mFirst->focused = panel == mFirst.get();
        if (mSecond)
            mSecond->focused = panel == mSecond.get();
    }
    bool SetPanelType(int index, short panelType, int displayMode) override
    {
        std::unique_ptr<SVTestPanelView>& slot = index == 2 && mSecond ? mSecond : mFirst;
        if (slot->type == panelType) {
            slot->SetPaneViewMode(displayMode);
            return false;
        }
        std::unique_ptr<SVTestPanelView> made = mMaker(panelType, displayMode);
        made->focused = slot->focused;
        slot = std::move(made);
        ++panelsMade;
        return true;
    }
    short GetSplitMode() const override { return mSplitMode; }
    void SetSplitMode(short mode) override
    {
        mSplitMode = mode;
        if (mode == kNotSplit) {
            mFirst->focused = true;
            mSecond.reset();
        } else if (!mSecond) {
            mSecond = mMaker(static_cast<short>(mFirst->type), mFirst->GetPaneViewMode());
        }
    }
    void SwapPanels() override
    {
        if (mSecond)
            std::swap(mFirst, mSecond);
    }
    short GetDividerPosition() const override { return divider; }

    short divider = 0;
    int panelsMade = 0;

private:
    PanelMaker mMaker;
    std::unique_ptr<SVTestPanelView> mFirst;
    std::unique_ptr<SVTestPanelView> mSecond;
    short mSplitMode = kNotSplit;
};
