#include "model/textpanes/SVView.h"

#include "support/recording/SVRecordingObserver.h"

#include "core/services/display/SVDisplayPane.h"
#include "core/services/notify/SVNotificationCenter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ModePane : public SVDisplayPane {
public:
    void SetDisplayMode(int value) override { mode = value; }
    int GetDisplayMode() const override { return mode; }
    int mode = 2;
};

// A view whose window gives it the focus when the test allows.
class FocusView : public SVView {
public:
    int GetPanelType() const override { return kScriptPanel; }
    SVDisplayPane* GetPane() const override { return pane; }
    void Refresh() override {}
    bool IsFocused() const override { return focused; }

    ModePane* pane = nullptr;
    bool focused = false;
    bool windowGives = true;

protected:
    bool TakeFocus() override
    {
        focused = windowGives;
        return windowGives;
    }
};

} // namespace

// Focusing posts "Pane Activated" for the pane only when the focus moved to the view; a refused
// focus answers false and posts nothing.
TEST(SVViewTest, FocusPostsPaneActivatedOnlyWhenTheFocusMoved)
{
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("view", &log);
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.AddObserver(&observer, SVView::kPaneActivated);
    ModePane pane;
    FocusView view;
    view.pane = &pane;

    view.windowGives = false;
    EXPECT_FALSE(view.Focus());
    EXPECT_TRUE(log.empty());
    view.windowGives = true;
    EXPECT_TRUE(view.Focus());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].sender, &pane);
    EXPECT_TRUE(view.Focus());
    EXPECT_EQ(log.size(), 1u) << "already focused";
    centre.RemoveObserver(&observer, std::string());
}

// The pane's view mode through the view: -1 without a pane.
TEST(SVViewTest, ThePaneViewModeIsMinusOneWithoutAPane)
{
    FocusView view;
    EXPECT_EQ(view.GetPaneViewMode(), -1);
    view.SetPaneViewMode(1);
    ModePane pane;
    view.pane = &pane;
    EXPECT_EQ(view.GetPaneViewMode(), 2);
    view.SetPaneViewMode(0);
    EXPECT_EQ(view.GetPaneViewMode(), 0);
}
