#include "model/LongScreenplay.h"
#include "model/ScriptBuilder.h"
#include "model/app/SVTestScrivoraApp.h"
#include "model/find/RecordingFindDialog.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/SVShortcutClick.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "support/recording/SVRecordingUserLiason.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/scoped/SVTempHome.h"
#include "ui/textview/TextViewFixture.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyTextScroller.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "model/textpanes/SCScriptDisplay.h"
#include "model/windows/SVZoomLevels.h"
#include "ui/textview/SCGalleyTextViewController.h"
#include "ui/textview/SCPlacardsHost.h"
#include "ui/textview/SCRulerView.h"

#include <QAbstractSlider>
#include "platform/graphics/SCGraphicsFactory.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Validated {
    std::shared_ptr<SVRecordingCommandUIObject> item;
    bool enabled() const { return item->enabled.value_or(false); }
    int state() const { return item->state.value_or(-1); }
    std::string title() const { return item->title.value_or(std::string()); }
};

// Controllers over scripts, each shown as a window of its own with the script view inside.
class SCGalleyTextViewControllerTest : public GalleyEngineFixture {
protected:
    static constexpr int kWidth = 900;
    static constexpr int kHeight = 700;

    // In a controller over the given view (a test script view when none).
    SCGalleyTextViewController& Open(SVScript& script, QSize size = {kWidth, kHeight}, SCGalleyTextView* view = nullptr)
    {
        sv::platform::InstallGraphics();
        script.SetScriptLoaded();
        script.GetSharedText()->SetPageView();
        auto controller = std::make_unique<SCGalleyTextViewController>(view ? view : new TestScriptView(nullptr));
        controller->GetView()->resize(size);
        controller->GetView()->show();
        controller->GetView()->activateWindow();
        (void)QTest::qWaitForWindowActive(controller->GetView());
        controller->InitWithText(script.GetSharedText());
        controllers.push_back(std::move(controller));
        Settle();
        return *controllers.back();
    }
    SCGalleyTextViewController& OpenLong()
    {
        play = std::make_unique<LongScreenplay>();
        return Open(play->Builder().Script());
    }
    SCGalleyTextViewController& OpenShort()
    {
        scripts.push_back(std::make_unique<ScriptBuilder>(std::vector<ScriptRow>{{"SH", "INT. HOUSE - DAY|"}, {"A", "He waits."}}));
        return Open(scripts.back()->Script());
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // Another window becomes the key window.
    static void MakeKeyWindow(QWidget& other)
    {
        other.show();
        other.activateWindow();
        (void)QTest::qWaitForWindowActive(&other);
    }
    static Validated Validate(SCGalleyTextViewController& controller, int id)
    {
        Validated result;
        SVCommandUIObject holder = SVRecordingCommandUIObject::Make(id, result.item);
        controller.UpdateCommand(holder);
        return result;
    }
    static SVGenericPoint<int> Position(SCGalleyTextViewController& controller)
    {
        return controller.GetTextView()->GetDisplayPane()->GetScrollPosition();
    }
    static SVGenericPoint<int> Max(SCGalleyTextViewController& controller)
    {
        return controller.GetGalleyText()->GetScroller()->GetMaxScroll();
    }
    static int Zoom(SCGalleyTextViewController& controller)
    {
        return controller.GetTextView()->GetDisplayPane()->GetZoom();
    }

    ~SCGalleyTextViewControllerTest() override
    {
        controllers.clear();
        scripts.clear();
        play.reset();
    }

    SVTempHome home;
    ScopedManualPeriodicActionFactory timers;
    SVScopedRecordingUserLiason liaison;
    std::unique_ptr<LongScreenplay> play;
    std::vector<std::unique_ptr<ScriptBuilder>> scripts;
    std::vector<std::unique_ptr<SCGalleyTextViewController>> controllers;
};

} // namespace

// The long script scrolled with the vertical bar: each kind of action moves the engine the way it
// says and never sideways, the bar follows the engine, and the knob at the end is the maximum.
TEST_F(SCGalleyTextViewControllerTest, TheVerticalBarScrollsTheEngineAndFollowsIt)
{
    SCGalleyTextViewController& controller = OpenLong();
    QScrollBar& bar = *controller.GetVerticalScrollBar();
    const SVGenericPoint<int> most = Max(controller);
    ASSERT_GT(most.y, 10 * kHeight);
    EXPECT_TRUE(bar.isVisibleTo(controller.GetView()));
    EXPECT_EQ(bar.maximum(), most.y);

    bar.setSliderPosition(most.y / 2);
    bar.triggerAction(QAbstractSlider::SliderMove);
    const SVGenericPoint<int> middle = Position(controller);
    EXPECT_EQ(middle.y, most.y / 2);
    EXPECT_EQ(controller.GetGalleyText()->GetScrollPosition().y, most.y / 2);

    struct Step {
        QAbstractSlider::SliderAction action;
        int direction;
        bool page;
    };
    const std::vector<Step> steps{{QAbstractSlider::SliderSingleStepAdd, 1, false},
                                  {QAbstractSlider::SliderSingleStepSub, -1, false},
                                  {QAbstractSlider::SliderPageStepAdd, 1, true},
                                  {QAbstractSlider::SliderPageStepSub, -1, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        const SVGenericPoint<int> before = Position(controller);
        bar.triggerAction(step.action);
        const SVGenericPoint<int> after = Position(controller);
        const int moved = (after.y - before.y) * step.direction;
        EXPECT_GT(moved, 0);
        if (step.page)
            EXPECT_GT(moved, kHeight / 2);
        else
            EXPECT_LT(moved, kHeight / 2);
        EXPECT_EQ(after.x, before.x);
        EXPECT_EQ(bar.value(), after.y);
        EXPECT_EQ(controller.GetGalleyText()->GetScrollPosition().y, after.y);
    }

    bar.setSliderPosition(bar.maximum());
    bar.triggerAction(QAbstractSlider::SliderMove);
    EXPECT_EQ(Position(controller).y, most.y);
    EXPECT_EQ(Position(controller).x, middle.x);
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(Position(controller).y, most.y);
    EXPECT_EQ(bar.value(), most.y);
}

// A script that fits the view shows no bar at all; the horizontal bar appears once the zoomed
// page is wider than the view, and the lock (the view's Ctrl+Shift+Alt+H) hides it and frees it.
TEST_F(SCGalleyTextViewControllerTest, BarsHideWhenNothingScrollsAndWhileLocked)
{
    SCGalleyTextViewController& controller = OpenShort();
    QWidget* view = controller.GetView();
    EXPECT_EQ(Max(controller).y, 0);
    EXPECT_FALSE(controller.GetVerticalScrollBar()->isVisibleTo(view));
    EXPECT_FALSE(controller.GetVerticalScrollBar()->isEnabled());
    EXPECT_FALSE(controller.GetHorizontalScrollBar()->isVisibleTo(view));

    controller.SetZoom(sv::zoom::ZoomValueOfIndex(8));
    Settle();
    ASSERT_GT(Max(controller).x, 0);
    QScrollBar& across = *controller.GetHorizontalScrollBar();
    EXPECT_TRUE(across.isVisibleTo(view));
    EXPECT_EQ(across.maximum(), Max(controller).x);

    controller.GetTextView()->setFocus();
    QTest::keyClick(controller.GetTextView(), Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_TRUE(controller.IsHorizontalScrollLocked());
    EXPECT_FALSE(controller.GetGalleyText()->IsHorizontalScrollEnabled());
    EXPECT_FALSE(across.isVisibleTo(view));
    EXPECT_FALSE(across.isEnabled());

    ClickShortcut(controller.GetTextView(), Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_FALSE(controller.IsHorizontalScrollLocked());
    EXPECT_TRUE(controller.GetGalleyText()->IsHorizontalScrollEnabled());
    EXPECT_TRUE(across.isVisibleTo(view));
    across.setSliderPosition(across.maximum());
    across.triggerAction(QAbstractSlider::SliderMove);
    EXPECT_EQ(Position(controller).x, Max(controller).x);
}

// Every step of the ladder is the scale the text then reports, and its item is the one checked;
// the ends disable their direction and a value off the ladder stays when zooming out.
TEST_F(SCGalleyTextViewControllerTest, TheZoomLadderRoundTripsAndStopsAtItsEnds)
{
    SCGalleyTextViewController& controller = OpenShort();
    for (int i = 0; i < sv::zoom::kStepCount; ++i) {
        const int level = sv::zoom::ZoomValueOfIndex(i);
        SCOPED_TRACE(level);
        controller.SetZoom(level);
        EXPECT_EQ(Zoom(controller), level);
        EXPECT_EQ(controller.GetGalleyText()->GetScale(), level);
        for (int j = 0; j < sv::zoom::kStepCount; ++j) {
            const Validated item = Validate(controller, sv::zoom::kFirstZoomCommand + j);
            EXPECT_TRUE(item.enabled());
            EXPECT_EQ(item.state(), i == j ? 1 : 0);
            EXPECT_EQ(item.title(), sv::zoom::ZoomLabelOfIndex(j));
        }
    }
    // At 300 %: zoom in changes nothing and is disabled; zoom out steps down.
    EXPECT_FALSE(Validate(controller, SCGalleyTextViewController::kZoomInCommand).enabled());
    EXPECT_EQ(Validate(controller, SCGalleyTextViewController::kZoomInCommand).title(), "Zoom In");
    controller.ZoomIn();
    EXPECT_EQ(Zoom(controller), 2857);
    for (int i = sv::zoom::kStepCount - 2; i >= 0; --i) {
        controller.ZoomOut();
        EXPECT_EQ(Zoom(controller), sv::zoom::ZoomValueOfIndex(i));
    }
    EXPECT_FALSE(Validate(controller, SCGalleyTextViewController::kZoomOutCommand).enabled());
    EXPECT_TRUE(Validate(controller, SCGalleyTextViewController::kZoomInCommand).enabled());
    controller.ZoomOut();
    EXPECT_EQ(Zoom(controller), 714);
    controller.ZoomIn();
    EXPECT_EQ(Zoom(controller), 857);

    controller.SetZoom(1100);
    controller.ZoomOut();
    EXPECT_EQ(Zoom(controller), 1100);
}

// The pop-up snaps a title to the ladder; the slider's index outside 0-8 means 100 %; both show
// the text's zoom.
TEST_F(SCGalleyTextViewControllerTest, PopUpAndSliderSetAndShowTheZoom)
{
    SCGalleyTextViewController& controller = OpenShort();
    controller.ChangeZoomLevel(QStringLiteral("130%"));
    EXPECT_EQ(Zoom(controller), 1285);

    QComboBox popUp;
    QSlider slider;
    controller.UpdateZoomPlacard(popUp);
    controller.UpdateZoomSlider(slider);
    ASSERT_EQ(popUp.count(), sv::zoom::kStepCount);
    EXPECT_EQ(popUp.itemText(0), QStringLiteral("75%"));
    EXPECT_EQ(popUp.currentText(), QStringLiteral("125%"));
    EXPECT_EQ(slider.maximum(), 8);
    EXPECT_EQ(slider.value(), 3);

    for (const int index : {9, -1}) {
        controller.SetZoom(2000);
        controller.ZoomSliderChanged(index);
        EXPECT_EQ(Zoom(controller), 1000);
    }
    slider.setValue(6);
    EXPECT_EQ(Zoom(controller), 2000);
    popUp.textActivated(QStringLiteral("250%"));
    EXPECT_EQ(Zoom(controller), 2429);
    controller.UpdateZoomPlacard(popUp);
    controller.UpdateZoomSlider(slider);
    EXPECT_EQ(popUp.currentText(), QStringLiteral("250%"));
    EXPECT_EQ(slider.value(), 7);
    EXPECT_EQ(slider.accessibleDescription(), QStringLiteral("250%"));
}

// The ruler toggled in one of three windows is shown or hidden in all of them, and the choice is
// what a window opened afterwards starts with.
TEST_F(SCGalleyTextViewControllerTest, TheRulerToggledInOneViewFollowsInEvery)
{
    SVPreferences().SetBool(sv::prefs::kRulerShown, false);
    std::vector<SCGalleyTextViewController*> three;
    for (int i = 0; i < 3; ++i) {
        SCGalleyTextViewController& controller = OpenShort();
        auto* ruler = new SCRulerView;
        controller.SetRulerView(ruler);
        three.push_back(&controller);
    }
    for (SCGalleyTextViewController* controller : three) {
        EXPECT_FALSE(controller->IsRulerShown());
        EXPECT_EQ(Validate(*controller, SCGalleyTextViewController::kToggleRulerCommand).title(), "Show Ruler");
    }
    three[1]->ToggleRuler();
    Settle();
    for (SCGalleyTextViewController* controller : three) {
        EXPECT_TRUE(controller->IsRulerShown());
        EXPECT_GT(controller->GetRulerView()->height(), 0);
        const Validated item = Validate(*controller, SCGalleyTextViewController::kToggleRulerCommand);
        EXPECT_EQ(item.title(), "Hide Ruler");
        EXPECT_TRUE(item.enabled());
        EXPECT_EQ(item.state(), 0);
    }
    bool stored = false;
    SVPreferences().GetBool(sv::prefs::kRulerShown, stored);
    EXPECT_TRUE(stored);

    three[2]->ToggleRuler();
    for (SCGalleyTextViewController* controller : three)
        EXPECT_FALSE(controller->IsRulerShown());
}

// The view options' items follow the preferences they switch.
TEST_F(SCGalleyTextViewControllerTest, ViewOptionItemsFollowTheirPreferences)
{
    SCGalleyTextViewController& controller = OpenShort();
    using C = SCGalleyTextViewController;
    EXPECT_TRUE(Validate(controller, C::kViewModeSegmentCommand).enabled());
    const Validated alts = Validate(controller, C::kToggleAltsCommand);
    EXPECT_TRUE(alts.enabled());
    EXPECT_EQ(alts.title(), "Show Alts.");

    EXPECT_EQ(Validate(controller, C::kTypewriterCommand).state(), 0);
    EXPECT_FALSE(Validate(controller, C::kTypewriterLineCommand).enabled());
    controller.ToggleTypewriterView();
    std::string scroll;
    SVPreferences().GetString(sv::prefs::kTypewriterScroll, scroll);
    EXPECT_EQ(scroll, "all");
    EXPECT_EQ(Validate(controller, C::kTypewriterCommand).state(), 1);
    struct Row {
        const char* style;
        int checked;
    };
    for (const Row& row : {Row{"rect", C::kTypewriterRectCommand}, Row{"line", C::kTypewriterLineCommand},
                           Row{"none", C::kTypewriterNoneCommand}}) {
        controller.ChangeTypewriterView(row.style);
        for (int id = C::kTypewriterRectCommand; id <= C::kTypewriterNoneCommand; ++id) {
            const Validated item = Validate(controller, id);
            EXPECT_TRUE(item.enabled());
            EXPECT_EQ(item.state(), id == row.checked ? 1 : 0) << row.style << " " << id;
        }
    }
    controller.ToggleTypewriterView();
    EXPECT_EQ(Validate(controller, C::kTypewriterCommand).state(), 0);

    // An id the controller does not know is left as it was.
    const Validated other = Validate(controller, 1101);
    EXPECT_FALSE(other.item->enabled.has_value());
}

namespace {

class RecordingPlacards : public SCPlacardsHost {
public:
    void UpdatePlacards(SCGalleyTextViewController& controller) override
    {
        ++updates;
        QSlider slider;
        controller.UpdateZoomSlider(slider);
        index = slider.value();
    }
    int updates = 0;
    int index = -1;
};

} // namespace

// The status bar is asked to fill its placards after a scroll, a selection change and a zoom,
// and shows what the text then has.
TEST_F(SCGalleyTextViewControllerTest, ScrollsSelectionsAndZoomsRefreshThePlacards)
{
    SCGalleyTextViewController& controller = OpenLong();
    RecordingPlacards placards;
    controller.SetPlacardsHost(&placards);

    controller.GetVerticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_GT(placards.updates, 0);
    const int afterScroll = placards.updates;
    controller.GetGalleyText()->SetSelection(SVRangeSpec(40, 40), true);
    Settle();
    EXPECT_GT(placards.updates, afterScroll);
    controller.ZoomSliderChanged(4);
    EXPECT_EQ(placards.index, 4);

    controller.SetPlacardsHost(nullptr);
    const int before = placards.updates;
    controller.ZoomIn();
    EXPECT_EQ(placards.updates, before);
}

namespace {

class PageNoticeCounter : public SVObserver {
public:
    PageNoticeCounter()
    {
        SVNotificationCenter::GetInstance().AddObserver(this, SCGalleyTextViewController::kPageNumberDidChange);
    }
    ~PageNoticeCounter() override { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }
    PageNoticeCounter(const PageNoticeCounter&) = delete;
    PageNoticeCounter& operator=(const PageNoticeCounter&) = delete;
    void Notify(const SVNotification& notification) override { infos.push_back(notification.GetInfo()); }
    std::vector<std::string> infos;
};

} // namespace

// The page placard of the long script: the page in view out of the page count in the key window,
// the stored selection's page elsewhere, a notice with
// the text's id whenever the title changes, and the other placards as the text view has them.
TEST_F(SCGalleyTextViewControllerTest, ThePagePlacardShowsThePageOfTheFocusOutOfTheCount)
{
    SCGalleyTextViewController& controller = OpenLong();
    SVGalleyText& text = *controller.GetGalleyText();
    const int pages = text.CountPages(0);
    ASSERT_GE(pages, 100);
    const std::string count = " of " + text.GetPageLabel(pages - 1, 0);
    PageNoticeCounter notices;
    QPushButton placard;
    controller.UpdatePagePlacard(placard);
    EXPECT_TRUE(placard.isEnabled());
    EXPECT_EQ(placard.text().toStdString(), "1" + count);
    ASSERT_EQ(notices.infos.size(), 1U);
    EXPECT_EQ(notices.infos[0], text.GetUUID().ToString());
    controller.UpdatePagePlacard(placard);
    EXPECT_EQ(notices.infos.size(), 1U);

    QScrollBar& bar = *controller.GetVerticalScrollBar();
    bar.setSliderPosition(bar.maximum() / 2);
    bar.triggerAction(QAbstractSlider::SliderMove);
    controller.UpdatePagePlacard(placard);
    const std::string middle = text.GetPageLabelAt(SVPositionSpec(text.GetVisibleFocusPosition()), 0);
    EXPECT_GT(std::stoi(middle), pages / 3);
    EXPECT_EQ(placard.text().toStdString(), middle + count);
    EXPECT_EQ(notices.infos.size(), 2U);

    // Another window is the key window: the stored selection decides.
    QWidget other;
    MakeKeyWindow(other);
    ASSERT_FALSE(controller.GetView()->isActiveWindow());
    const std::vector<int>& scenes = play->SceneStarts();
    const int late = scenes[scenes.size() - 2];
    controller.GetTextView()->GetDisplayPane()->SetSelection(SVRangeSpec(late, late), false);
    controller.UpdatePagePlacard(placard);
    EXPECT_EQ(placard.text().toStdString(), text.GetPageLabelAt(SVPositionSpec(late), 0) + count);

    QPushButton focus;
    QLabel status;
    QWidget scene;
    focus.setCheckable(true);
    focus.setChecked(true);
    controller.UpdateDistractionFreeButton(focus);
    controller.UpdateStatusText(status);
    controller.UpdateScenePlacard(scene);
    EXPECT_FALSE(focus.isChecked());
    EXPECT_TRUE(status.isHidden());
    EXPECT_TRUE(scene.isHidden());
}

namespace {

// A script pane whose stored selection a test can set as it likes, backwards too.
class StoredRangeDisplay : public SCScriptDisplay {
public:
    using SCScriptDisplay::SCScriptDisplay;
    using SVTextDisplay::SetStoredRange;
};

class StoredRangeView : public SCGalleyTextView {
public:
    StoredRangeView() { CreateDisplayPane(); }
    std::unique_ptr<SCGalleyTextPP> CreateDisplayPaneImp() override
    {
        return std::make_unique<StoredRangeDisplay>(GetHost());
    }
    StoredRangeDisplay& Pane() const { return static_cast<StoredRangeDisplay&>(*GetDisplayPane()); }
};

} // namespace

// The placard of a script with locked pages names its pages by their locked labels: the page
// grown out of page 5 is "5A", and the last page keeps the number it was locked with. Outside the
// key window a stored selection that runs backwards counts as the first character.
TEST_F(SCGalleyTextViewControllerTest, ThePagePlacardNamesLockedPagesAndABackwardSelectionPageOne)
{
    play = std::make_unique<LongScreenplay>();
    auto* view = new StoredRangeView;
    SCGalleyTextViewController& controller = Open(play->Builder().Script(), {kWidth, kHeight}, view);
    SVSPText& text = play->Text();
    const int locked = text.CountPages(0);
    text.GetLockedPageMgr().LockPages();
    const int page5 = text.GetRange(SVPageRangeSpec(4)).start;
    std::string more;
    for (int i = 0; i < 10; ++i)
        more += "Added line " + std::to_string(i) + ".\r";
    text.InsertText(more, SVRangeSpec(page5, page5), false, false);
    ASSERT_EQ(text.CountPages(0), locked + 1);
    const std::string count = " of " + std::to_string(locked);

    QPushButton placard;
    const int grown = text.GetRange(SVPageRangeSpec(5)).start + 2;
    view->Pane().SetSelection(SVRangeSpec(grown, grown), false);
    text.ScrollToSelection();
    controller.ScriptDidScroll();
    ASSERT_TRUE(controller.GetView()->isActiveWindow());
    controller.UpdatePagePlacard(placard);
    EXPECT_EQ(placard.text().toStdString(), "5A" + count);
    const int page9 = text.GetRange(SVPageRangeSpec(9)).start + 2;
    view->Pane().SetSelection(SVRangeSpec(page9, page9), false);
    text.ScrollToSelection();
    controller.ScriptDidScroll();
    controller.UpdatePagePlacard(placard);
    EXPECT_EQ(placard.text().toStdString(), "9" + count);

    QWidget other;
    MakeKeyWindow(other);
    ASSERT_FALSE(controller.GetView()->isActiveWindow());
    const std::vector<int>& scenes = play->SceneStarts();
    const int late = scenes[scenes.size() - 2];
    const int later = scenes[scenes.size() - 1];
    ASSERT_NE(text.GetPageLabelAt(SVPositionSpec(late), 0), "1");
    view->Pane().SetStoredRange(SVGenericRange<int>(later, late, false));
    controller.UpdatePagePlacard(placard);
    EXPECT_EQ(placard.text().toStdString(), "1" + count);
}

// A click on the page placard brings the application's find window forward on its go-to-page
// tab, once, from whichever controller holds the placard now; the pop-up and the slider zoom only
// the controller that holds them now. Without a find window the click does nothing.
TEST_F(SCGalleyTextViewControllerTest, PlacardsActOnlyForTheControllerThatHoldsThem)
{
    SVTestScrivoraApp app;
    auto dialog = std::make_unique<RecordingFindDialog>();
    RecordingFindDialog& window = *dialog;
    app.SetFindDialog(std::move(dialog));
    SCGalleyTextViewController& first = OpenShort();
    SCGalleyTextViewController& second = OpenShort();

    QPushButton placard;
    QComboBox popUp;
    QSlider slider;
    for (SCGalleyTextViewController* holder : {&first, &second, &first, &second}) {
        holder->UpdatePagePlacard(placard);
        holder->UpdateZoomPlacard(popUp);
        holder->UpdateZoomSlider(slider);
    }
    placard.click();
    EXPECT_EQ(window.shown, std::vector<int>{SVFindDialog::kGotoPage});
    popUp.textActivated(QStringLiteral("150%"));
    EXPECT_EQ(Zoom(second), 1571);
    EXPECT_EQ(Zoom(first), 1000);
    slider.setValue(7);
    EXPECT_EQ(Zoom(second), 2429);
    EXPECT_EQ(Zoom(first), 1000);

    app.SetFindDialog(nullptr);
    placard.click();
}

// Select All from the menu, then the view resized before anything else runs (the status bar
// settling, the window fitted to the screen): the whole text stays selected and highlighted.
TEST_F(SCGalleyTextViewControllerTest, ASelectionMadeByACommandOutlastsAResizeOfTheView)
{
    SCGalleyTextViewController& controller = OpenShort();
    SCGalleyTextView& view = *controller.GetTextView();
    view.setFocus();
    Settle();
    SVGalleyText& text = *controller.GetGalleyText();
    ASSERT_TRUE(view.RunPaneCommand(16));
    controller.GetView()->resize(kWidth - 40, kHeight - 30);
    Settle();
    const SVGenericRange<int> selected = text.GetRange(sv::textinterface::range::SELECTION);
    EXPECT_EQ(selected.start, 0);
    EXPECT_EQ(selected.end, text.GetTextSize());
    // The highlight's tint (blue well above red) over the first line.
    const SVGenericRect<int> line = text.GetTextRect(SVRangeSpec(0, 8), true, false);
    const QImage picture = view.grab().toImage();
    int tinted = 0;
    for (int y = line.y; y < line.y + line.height; ++y)
        for (int x = line.x; x < line.x + line.width; ++x) {
            const QColor colour = picture.pixelColor(x, y);
            tinted += colour.blue() > colour.red() + 30 ? 1 : 0;
        }
    EXPECT_GT(tinted, 50);
}
