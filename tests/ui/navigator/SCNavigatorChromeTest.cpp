/*
 * Drives the palette's buttons, search fields and zoom control with clicks and keys, over a
 * content that only records what it is asked. Calls on the content land in the fixture's log,
 * calls on the table side in the recording delegate's own list, and the tests read the last entry
 * or count entries. The factory handed to Install builds the content when the window is made, so a
 * test must show the palette before it touches the recording pointer.
 */
#include "ui/navigator/NavigatorWindowFixture.h"

#include "core/services/app/SVAppPrefs.h"
#include "model/tags/SVTagMode.h"
#include "ui/navigator/SCBackgroundAuxView.h"
#include "ui/navigator/SCCollapsibleSearchField.h"
#include "ui/navigator/SCNavigatorContent.h"
#include "ui/navigator/SCTabSearchField.h"
#include "ui/navigator/SCZoomView.h"

#include <QComboBox>
#include <QImage>
#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Content that records what the window asks of it, with a recording navigator delegate.
class RecordingContent : public SCNavigatorContent {
public:
    explicit RecordingContent(std::vector<std::string>& log) : mLog(log) {}
    void SetNavigator(sv::navigator::v2::SVNavigator& navigator) override
    {
        // The delegate is made here and attached to the navigator, so its list starts empty with
        // each content and holds only calls made after the hand-over.
        mLog.push_back("SetNavigator");
        delegate = std::make_shared<navigatortest::RecordingDelegate>();
        navigator.SetDelegate(delegate);
    }
    SVNavBottomPaneController* GetBottomPane() const override { return nullptr; }
    void RefreshColumnMenu() override { mLog.push_back("RefreshColumnMenu"); }
    void SetShouldShowTabOptions(bool show) override { mLog.push_back(show ? "Options on" : "Options off"); }
    void ToggleTagSettings() override { mLog.push_back("ToggleTagSettings"); }
    void LoadInclusivityChart() override { mLog.push_back("LoadInclusivityChart"); }
    void SetZoomLevel(int percent) override { mLog.push_back("Zoom " + std::to_string(percent)); }
    void SetEditingFilter(bool editing) override { mLog.push_back(editing ? "Editing on" : "Editing off"); }
    void ExportToCSV() override { mLog.push_back("ExportToCSV"); }

    // Null until SetNavigator has run; shared so that tests can read its calls while the navigator
    // uses it.
    std::shared_ptr<navigatortest::RecordingDelegate> delegate;

private:
    std::vector<std::string>& mLog;
};

class SCNavigatorChromeTest : public NavigatorWindowFixture {
protected:
    SCNavigatorChromeTest()
    {
        // Runs after the base constructor's plain Install, so the palette under test is the one
        // that builds its content through this factory. The raw pointer is taken before the return
        // hands ownership to the window.
        SCCustomNavWindow::Install([this](SCNavigatorWindowController&) {
            ++made;
            auto content = std::make_unique<RecordingContent>(log);
            recording = content.get();
            return content;
        });
    }
    // Runs before the base destructor takes the palette down, so the shared navigator no longer
    // points at the recording delegate by then.
    ~SCNavigatorChromeTest() override { sv::navigator::v2::GetSharedNavigator().SetDelegate(nullptr); }

    // Compares whole entries: "Zoom 8" would not count a logged "Zoom 85".
    int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }

    std::vector<std::string> log;
    // Not owned; null until the factory has run.
    RecordingContent* recording = nullptr;
    int made = 0;
};

TEST_F(SCNavigatorChromeTest, TheContentIsMadeOnceWithTheWindowAndHandedTheNavigator)
{
    EXPECT_EQ(made, 0) << "no Qt window before the palette is used";
    ShowNavigator();
    Window()->Hide();
    // Hiding keeps the Qt window, so this second showing must reuse it: the factory's counter and
    // the SetNavigator count both stay at one.
    ShowNavigator();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(Count("SetNavigator"), 1);
    ASSERT_NE(recording, nullptr);
    EXPECT_EQ(Controller()->GetContent(), recording);
    EXPECT_GE(recording->delegate->Count("InitializePanels"), 1) << "the tabs were brought in step with the script";
    Window()->RefreshColumnMenu();
    EXPECT_EQ(Count("RefreshColumnMenu"), 1);
}

TEST_F(SCNavigatorChromeTest, TheSearchFieldsSetTheNavigatorsFiltersAndTheFilterButtonShowsTheTabsFilter)
{
    SCNavigatorWindowController& palette = ShowNavigator();
    const SCNavigatorWindowController::Outlets& outlets = palette.GetOutlets();
    sv::navigator::v2::SVNavigator& navigator = sv::navigator::v2::GetSharedNavigator();
    ASSERT_FALSE(navigator.GetPanels().empty());

    // The keys arrive one by one and may each change the filter, which is why only the last
    // delegate call is compared below.
    QTest::keyClicks(outlets.searchField, "a.b");
    EXPECT_EQ(navigator.GetFilter(), "a.b");
    // The navigator keeps the text as typed, while the delegate receives the dot with a backslash
    // before it, so it matches a literal dot.
    EXPECT_EQ(recording->delegate->calls.back(), "Filter [a\\.b]") << "the table gets the escaped text";

    EXPECT_FALSE(outlets.tabSearchField->isVisible());
    EXPECT_EQ(outlets.tabFilterButton->toolTip(), "Filter");
    QTest::mouseClick(outlets.tabFilterButton, Qt::LeftButton);
    EXPECT_TRUE(outlets.tabSearchField->isVisible());
    EXPECT_EQ(log.back(), "Editing on");
    QTest::keyClicks(outlets.tabSearchField, "kitchen");
    EXPECT_EQ(navigator.GetTabFilter(), "kitchen") << "stored in the selected tab";
    // Both filters reach the table in one call, the tab's first and the window-wide one second.
    EXPECT_EQ(recording->delegate->calls.back(), "Filter [kitchen] [a\\.b]");
    // Collapsing ends the editing but not the filter: the button takes over the text as its
    // caption and tip.
    outlets.tabSearchField->Collapse();
    EXPECT_EQ(outlets.tabFilterButton->text(), "kitchen");
    EXPECT_EQ(outlets.tabFilterButton->toolTip(), "kitchen");
    EXPECT_EQ(log.back(), "Editing off");

    // Opened again it shows the tab's filter; Escape removes it and keeps the field open.
    outlets.tabFilterButton->click();
    EXPECT_EQ(outlets.tabSearchField->text(), "kitchen");
    QTest::keyClick(outlets.tabSearchField, Qt::Key_Escape);
    EXPECT_EQ(navigator.GetTabFilter(), "");
    EXPECT_TRUE(outlets.tabSearchField->text().isEmpty());
    EXPECT_TRUE(outlets.tabSearchField->isVisible());
    // Escape clears the text only, so the field is still in editing state and needs the explicit
    // Collapse below before the button shows its plain tip again.
    EXPECT_TRUE(outlets.tabSearchField->IsEditingFilter());
    outlets.tabSearchField->Collapse();
    EXPECT_EQ(outlets.tabFilterButton->toolTip(), "Filter");
    outlets.searchField->clear();
    EXPECT_EQ(navigator.GetFilter(), "");
}

TEST_F(SCNavigatorChromeTest, TheZoomControlMovesByTenInsideItsRangeAndReportsEveryValue)
{
    SCZoomView& zoom = *ShowNavigator().GetOutlets().zoomView;
    EXPECT_EQ(zoom.GetZoom(), 75) << "the table's stored zoom, 75 when none is stored";
    EXPECT_EQ(zoom.GetPopUp()->count(), 9);
    EXPECT_EQ(zoom.GetPopUp()->currentText(), "75%");
    // One step is ten: 75 becomes 85.
    zoom.PlusClicked();
    EXPECT_EQ(log.back(), "Zoom 85");
    EXPECT_EQ(zoom.GetPopUp()->count(), 10) << "a value that is no preset shows as a tenth entry";
    EXPECT_EQ(zoom.GetPopUp()->currentText(), "85%");
    zoom.SetZoom(SCZoomView::kMaximum);
    // The maximum is itself a preset, so the extra entry made for 85 is gone again and nine
    // remain.
    EXPECT_EQ(zoom.GetPopUp()->count(), 9);
    // The log's length is kept because a repeated report of the same value would leave the last
    // entry unchanged and go unnoticed.
    const std::size_t reports = log.size();
    zoom.PlusClicked();
    EXPECT_EQ(log.size(), reports) << "plus at the maximum does nothing";
    // Text without a number parses to -1, and the slider's own range raises that to the minimum.
    zoom.ZoomPopUpChanged(QStringLiteral("no number"));
    EXPECT_EQ(zoom.GetZoom(), SCZoomView::kMinimum) << "-1 goes to the slider, which holds its minimum";
    zoom.MinusClicked();
    EXPECT_EQ(zoom.GetZoom(), SCZoomView::kMinimum);
    zoom.ZoomPopUpChanged(QStringLiteral("150%"));
    EXPECT_EQ(log.back(), "Zoom 150");
    // The slider's arrow key uses the same step of ten as the buttons, 150 to 160.
    QTest::keyClick(zoom.GetSlider(), Qt::Key_Right);
    EXPECT_EQ(log.back(), "Zoom 160");

    // Blanks before the number are skipped, a minus sign counts, and reading stops at the first
    // other character. No digits at the front gives -1, so "x12" fails although it contains a
    // number. The range is not applied here, as -5 shows.
    for (const auto& [text, number] : std::vector<std::pair<QString, int>>{
             {"125%", 125}, {" 90 %", 90}, {"-5", -5}, {"%", -1}, {"", -1}, {"x12", -1}})
        EXPECT_EQ(SCZoomView::LeadingNumber(text), number) << text.toStdString();
}

TEST_F(SCNavigatorChromeTest, TheAuxiliaryButtonsFollowTheShownTab)
{
    SCNavigatorWindowController& palette = ShowNavigator();
    QToolButton& aux = *palette.GetOutlets().auxiliaryActionButton;
    EXPECT_EQ(Window()->GetShownPanelName(), "Scenes");
    EXPECT_TRUE(aux.isVisible());
    EXPECT_EQ(aux.toolTip(), "Export scenes table to CSV");
    EXPECT_TRUE(aux.isEnabled());
    EXPECT_TRUE(palette.GetOutlets().contextMenuButton->isEnabled());
    aux.click();
    EXPECT_EQ(log.back(), "ExportToCSV");

    // The scenes and tags tabs open their tag settings when they are shown by type.
    const int toggles = Count("ToggleTagSettings");
    // Compared with the count taken just before, since showing the palette may already have
    // toggled the settings.
    Window()->SelectTab("Characters");
    EXPECT_EQ(Count("ToggleTagSettings"), toggles) << "the characters tab leaves them as they are";
    EXPECT_EQ(aux.toolTip(), "Export character table to CSV");
    Window()->SelectTab("ScriptNotes");
    EXPECT_FALSE(aux.isVisible());
    Window()->SelectTab("Tags");
    EXPECT_EQ(Count("ToggleTagSettings"), toggles + 1);
    EXPECT_EQ(aux.toolTip(), "Turn tags mode on/off");
    EXPECT_TRUE(aux.isCheckable());
    // The tag mode is program-wide state, so its value is remembered here and put back after the
    // click.
    const bool tagMode = IsTagModeOn();
    // Whether tagging is available depends on the running program, so the click is tried only
    // where the button is enabled.
    EXPECT_EQ(aux.isEnabled(), IsTaggingEnabled());
    if (IsTaggingEnabled()) {
        aux.click();
        EXPECT_NE(IsTagModeOn(), tagMode);
        EXPECT_EQ(aux.isChecked(), IsTagModeOn());
        SetTagMode(tagMode);
    }
}

TEST_F(SCNavigatorChromeTest, TheToolRowIsWashedWhiteByTheTheme)
{
    // Out of 255, 26 is about a tenth white and 166 about two thirds.
    for (const auto& [dark, alpha] : std::vector<std::pair<bool, int>>{{true, 26}, {false, 166}}) {
        const QColor wash = SCBackgroundAuxView::BackgroundColor(dark);
        EXPECT_EQ(wash.rgb(), QColor(Qt::white).rgb());
        EXPECT_EQ(wash.alpha(), alpha) << (dark ? "dark" : "day");
    }
    SCNavigatorWindowController& palette = ShowNavigator();
    SCBackgroundAuxView& row = *palette.GetOutlets().auxStackView;
    const QImage shot = row.grab().toImage();
    // A point of the row between its buttons: the window's colour under the wash.
    const QColor under = palette.palette().color(QPalette::Window);
    const double alpha = SCBackgroundAuxView::BackgroundColor(SCBackgroundAuxView::IsDarkTheme()).alphaF();
    const QColor seen = shot.pixelColor(row.width() / 2, 1);
    // Plain alpha blending of white over the window's colour. In the day theme a channel of 240
    // gives 240 × 0.349 + 255 × 0.651, about 250; the tolerance of 2 absorbs rounding.
    EXPECT_NEAR(seen.red(), under.red() * (1 - alpha) + 255 * alpha, 2);
    EXPECT_NEAR(seen.green(), under.green() * (1 - alpha) + 255 * alpha, 2);
}

} // namespace
