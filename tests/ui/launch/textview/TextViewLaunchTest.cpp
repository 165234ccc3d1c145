// The script window's text view in the running program, looked at as a writer sees it: the
// highlight of selections made by keys, the mouse and the menu, the caret where a click put it, a
// misspelling's wave under its word as soon as the check marks it, and a view that follows the
// caret at the end of a long script and scrolls and zooms with the wheel.
#include "ui/launch/LaunchTestSupport.h"

#include "model/spelling/SpellTestSupport.h"
#include "support/SVDoubleClick.h"
#include "support/SVShortcutClick.h"
#include "support/scoped/SVScopedEnvironment.h"
#include "support/scoped/SVTempFolder.h"

#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "model/windows/SVZoomLevels.h"
#include "platform/documents/SCNSDocument.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/textview/SCGalleyTextView.h"
#include "platform/commands/SCCommandRoad.h"
#include "ui/app/SCSPDocument.h"
#include "ui/app/launch/SCScrivoraApplication.h"
#include "ui/toolbar/SCSplitToolbarItem.h"
#include "ui/windows/SCSPWindow.h"
#include "ui/windows/split/SCSplitView.h"

#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace textviewlaunch {

constexpr char kAction[] = "Rain drums on the kitchen window.";

// A script of scene headings, each followed by an action paragraph.
std::string Scenes(int count, const std::string& action) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<Scrivora DocumentType=\"Script\" Template=\"No\" Version=\"6\">\n  <Content>\n";
    for (int i = 0; i < count; ++i) {
        xml += "    <Paragraph Type=\"Scene Heading\"><Text>INT. ROOM " + std::to_string(i + 1) +
               " - DAY</Text></Paragraph>\n";
        xml += "    <Paragraph Type=\"Action\"><Text>" + action + "</Text></Paragraph>\n";
    }
    return xml + "  </Content>\n</Scrivora>\n";
}

void Settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

QRect ToQRect(const SVGenericRect<int>& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// The pixels of the picture inside the rectangle that the highlight tints (blue well above red).
int Highlighted(const QImage& image, const QRect& area) {
    int count = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.blue() > colour.red() + 30)
                ++count;
        }
    return count;
}

// The pixels of the wave's red, inside and outside the rectangle.
std::pair<int, int> Red(const QImage& image, const QRect& area) {
    std::pair<int, int> count{0, 0};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.red() > colour.green() + 80 && colour.red() > colour.blue() + 80)
                ++(area.contains(x, y) ? count.first : count.second);
        }
    return count;
}

// Whether a dark column, the caret, stands within a pixel of x between the rectangle's top and
// bottom (the lowest line of the caret's height).
bool CaretDrawnAt(const QImage& image, const QRect& caret) {
    for (int x = caret.x() - 1; x <= caret.x() + 1; ++x) {
        int dark = 0;
        for (int y = caret.bottom() - 12; y <= caret.bottom() - 2; ++y)
            dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        if (dark >= 9)
            return true;
    }
    return false;
}

// The caret's rectangle in the view, the selection being an insertion point.
QRect CaretRect(SVGalleyText& text) {
    return ToQRect(text.GetCaretRect(sv::textinterface::range::SELECTION_START_POSITION));
}

// The documents close without saving, then the program quits.
void CloseAndQuit(SCInteractiveLaunch& launch) {
    SCDocumentController& documents = launch.GetApp().GetDocumentController();
    while (SCNSDocument* front = documents.GetFrontDocument())
        documents.CloseWithoutSaving(*front);
    launch.RequestQuit();
}

// Opens the script into its window, brings it to the front and focuses its text view; null when
// it did not open.
SCGalleyTextView* FrontView() {
    SCGalleyTextView* view = ScriptView();
    if (!view)
        return nullptr;
    QWidget* window = view->window();
    window->resize(1100, 820);
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    view->setFocus();
    Settle();
    return view;
}

// The first column from the left with a dark pixel in the rows, -1 for none.
int FirstDarkColumn(const QImage& image, int top, int bottom) {
    for (int x = 0; x < image.width(); ++x)
        for (int y = std::max(0, top); y < std::min(image.height(), bottom); ++y)
            if (qGray(image.pixel(x, y)) < 100)
                return x;
    return -1;
}

// The split window's two text views, the left one first; empty unless there are two.
std::vector<SCGalleyTextView*> PanelsOf(QWidget* window) {
    QList<SCGalleyTextView*> views = window->findChildren<SCGalleyTextView*>();
    if (views.size() != 2)
        return {};
    const auto left = [window](SCGalleyTextView* view) { return view->mapTo(window, QPoint()).x(); };
    if (left(views[0]) > left(views[1]))
        std::swap(views[0], views[1]);
    return {views[0], views[1]};
}

// The view's caret rectangle at the offset, in the view.
QRect CaretIn(SCGalleyTextView& view, int offset) {
    const QRect at = view.TextRectInView(offset, offset);
    return {at.x(), at.y(), 1, at.height()};
}

} // namespace textviewlaunch

using namespace textviewlaunch;

TEST(TextViewLaunchTest, SelectionsCaretsAndMisspellingsShowInThePixels) {
    const SVTempFolder folder;
    const std::string script = folder.File("Rooms.svx");
    std::ofstream(script, std::ios::binary) << Scenes(3, kAction);
    int keyed = -1, keyedOutside = -1, resized = -1, all = -1, doubled = -1;
    bool oldCaretGone = false, newCaretShown = false;
    QRect clickCaret, clickWanted;
    std::pair<int, int> wave{-1, -1};
    std::string marks;
    const int status = RunLaunch({"scrivora", script}, [&](SCInteractiveLaunch& launch) {
        SCGalleyTextView* view = FrontView();
        if (!view)
            return QCoreApplication::exit(2);
        SVPreferences().SetBool(sv::prefs::kAutocorrect, false);
        SVGalleyText& text = *view->GetGalleyText();
        const std::string shown = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
        const int action = static_cast<int>(shown.find(kAction));
        const int actionEnd = action + static_cast<int>(std::string(kAction).size());

        // Shift+End from the start of the action line: its text shows highlighted, nothing else.
        text.SetSelection(SVRangeSpec(action), true);
        Settle();
        QTest::keyClick(view, Qt::Key_End, Qt::ShiftModifier);
        Settle();
        const QRect line = ToQRect(text.GetTextRect(SVRangeSpec(action, actionEnd), true, false));
        QImage picture = view->grab().toImage();
        keyed = Highlighted(picture, line);
        keyedOutside = Highlighted(picture, view->rect()) - keyed;
        // A resize repaints the whole view: the highlight stays.
        view->window()->resize(1100, 760);
        Settle();
        resized = Highlighted(view->grab().toImage(), ToQRect(text.GetTextRect(SVRangeSpec(action, actionEnd), true, false)));

        // Select All from the menu's shortcut: every line is highlighted.
        ClickShortcut(view, Qt::Key_A, Qt::ControlModifier);
        Settle();
        all = Highlighted(view->grab().toImage(), ToQRect(text.GetTextRect(SVRangeSpec(0, 8), true, false)));

        // A double click on "kitchen" selects and highlights it.
        const int kitchen = action + static_cast<int>(std::string(kAction).find("kitchen"));
        const QRect word = ToQRect(text.GetTextRect(SVRangeSpec(kitchen, kitchen + 7), true, false));
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, word.center());
        DoubleClick(view, word.center());
        Settle();
        doubled = Highlighted(view->grab().toImage(), word);

        // From a caret at the end of the action line, a click before "drums": the caret shows
        // there at once, and no longer at the end.
        text.SetSelection(SVRangeSpec(actionEnd), true);
        Settle();
        const QRect before = CaretRect(text);
        const int drums = action + 5;
        const QRect target = ToQRect(text.GetCaretRect(SVPositionSpec(drums)));
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(target.x() + 1, target.center().y()));
        Settle();
        clickCaret = CaretRect(text);
        clickWanted = target;
        // The caret blinks: the picture is taken while it shows.
        Await([&] { return CaretDrawnAt(view->grab().toImage(), CaretRect(text)); });
        picture = view->grab().toImage();
        newCaretShown = CaretDrawnAt(picture, clickCaret);
        oldCaretGone = !CaretDrawnAt(picture, before);

        // A misspelling typed at the end of the line gets its wave, inside the word's box, as
        // soon as the check marks it, without anything else drawing the view again.
        text.SetSelection(SVRangeSpec(actionEnd), true);
        QTest::keyClicks(view, " Teh kettle.");
        Settle();
        const int teh = actionEnd + 1;
        Await([&] { return spelltest::Marks(text, teh, teh + 3) == "~~~"; });
        marks = spelltest::Marks(text, teh, teh + 4);
        // The word's box and the pixel around it that the wave's smoothed edges touch.
        const QRect box = ToQRect(text.GetTextRect(SVRangeSpec(teh, teh + 3), true, true)).adjusted(-1, 0, 1, 1);
        Await([&] { return Red(view->grab().toImage(), box).first > 0; });
        wave = Red(view->grab().toImage(), box);
        SVPreferences().SetBool(sv::prefs::kAutocorrect, true);
        CloseAndQuit(launch);
    });
    EXPECT_EQ(status, 0);
    EXPECT_GT(keyed, 200);
    EXPECT_EQ(keyedOutside, 0);
    EXPECT_GT(resized, 200);
    EXPECT_GT(all, 50);
    EXPECT_GT(doubled, 50);
    EXPECT_EQ(clickCaret.x(), clickWanted.x());
    EXPECT_EQ(clickCaret.y(), clickWanted.y());
    EXPECT_TRUE(newCaretShown);
    EXPECT_TRUE(oldCaretGone);
    EXPECT_EQ(marks, "~~~.");
    EXPECT_GT(wave.first, 5);
    EXPECT_EQ(wave.second, 0);
}

TEST(TextViewLaunchTest, TheViewFollowsTheCaretAndTheWheelScrollsAndZoomsByTheSteps) {
    const SVTempFolder folder;
    const std::string script = folder.File("Long.svx");
    std::ofstream(script, std::ios::binary) << Scenes(600, "Rain drums on the kitchen window and nobody comes to the door.");
    std::vector<std::string> outside;
    int scrolled = -1, zoomed = -1, unzoomed = -1;
    const int status = RunLaunch({"scrivora", script}, [&](SCInteractiveLaunch& launch) {
        SCGalleyTextView* view = FrontView();
        if (!view)
            return QCoreApplication::exit(2);
        SVGalleyText& text = *view->GetGalleyText();
        SCGalleyTextPP& pane = *view->GetDisplayPane();
        // The wheel over the text scrolls it; Ctrl with the wheel zooms one step in and out.
        const QPoint at(view->width() / 2, view->height() / 2);
        const auto wheel = [&](int angle, Qt::KeyboardModifiers modifiers) {
            QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(view->window()->childAt(view->mapTo(view->window(), at)), &event);
            Settle();
        };
        wheel(-3 * 120, Qt::NoModifier);
        scrolled = pane.GetScrollPosition().y;
        const int zoom = pane.GetZoom();
        wheel(120, Qt::ControlModifier);
        zoomed = pane.GetZoom();
        wheel(-120, Qt::ControlModifier);
        unzoomed = pane.GetZoom();
        EXPECT_EQ(zoomed, sv::zoom::NextZoomValue(zoom));

        // At the end of the script, at 100 % and at 150 %, Return and a sentence, again and again:
        // the caret stays inside the view.
        for (const bool larger : {false, true}) {
            if (larger)
                while (pane.GetZoom() < 1571 && view->StepZoom(true))
                    Settle();
            QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
            Settle();
            for (int i = 0; i < 8; ++i) {
                QTest::keyClick(view, Qt::Key_Return);
                QTest::keyClicks(view, "The kettle whistles on the stove.");
                // The caret's rectangle ends a row below the last row its line draws in. The view
                // follows once the typing is laid out, which a loaded machine may take a while for.
                const auto caretRect = [&] { return CaretRect(text).adjusted(0, 0, 0, -1); };
                Await([&] { return view->rect().contains(caretRect()); });
                const QRect caret = caretRect();
                if (!view->rect().contains(caret))
                    outside.push_back(std::to_string(pane.GetZoom()) + ": " + std::to_string(caret.y()) + "+" +
                                      std::to_string(caret.height()) + " in " + std::to_string(view->height()));
            }
        }
        CloseAndQuit(launch);
    });
    EXPECT_EQ(status, 0);
    EXPECT_GT(scrolled, 0);
    EXPECT_GT(zoomed, unzoomed);
    std::string all;
    for (const std::string& one : outside)
        all += one + "; ";
    EXPECT_TRUE(outside.empty()) << all;
}

// Split side by side, the right panel clicked and zoomed to 150 % from the View menu's command:
// each panel shows what it shows when drawn afresh.
TEST(TextViewLaunchTest, ZoomingOnePanelOfASplitLeavesTheOtherWhole) {
    const SVTempFolder folder;
    const std::string script = folder.File("Rooms.svx");
    std::ofstream(script, std::ios::binary) << Scenes(6, kAction);
    std::vector<int> differing;
    int zoom = -1;
    const int status = RunLaunch({"scrivora", script}, [&](SCInteractiveLaunch& launch) {
        SCGalleyTextView* first = FrontView();
        if (!first)
            return QCoreApplication::exit(2);
        SCNSDocument* document = launch.GetApp().GetDocumentController().GetFrontDocument();
        auto* window = document ? dynamic_cast<SCSPWindow*>(document->GetSCDocument()->GetDocumentWindow()) : nullptr;
        if (!window)
            return QCoreApplication::exit(3);
        SCSplitView& split = *window->GetMacSplitView();
        split.PerformCommand(SCSplitToolbarItem::kSideBySide);
        Settle();
        const QList<SCGalleyTextView*> views = first->window()->findChildren<SCGalleyTextView*>();
        if (views.size() != 2)
            return QCoreApplication::exit(4);
        SCGalleyTextView* left = views[0]->mapTo(first->window(), QPoint()).x() < views[1]->mapTo(first->window(), QPoint()).x() ? views[0] : views[1];
        SCGalleyTextView* right = left == views[0] ? views[1] : views[0];
        QTest::mouseClick(right, Qt::LeftButton, Qt::NoModifier, QPoint(right->width() / 2, 100));
        Settle();
        launch.GetApplication().GetCommandRoad().PerformCommandWithID(sv::zoom::kFirstZoomCommand + 4);
        Settle();
        zoom = right->GetDisplayPane()->GetZoom();
        // What each panel shows now, then after a click in the left one, against a fresh drawing.
        const auto compare = [&](SCGalleyTextView* view) {
            const QImage shown = view->grab().toImage();
            view->InvalidateAll();
            Settle();
            const QImage fresh = view->grab().toImage();
            int count = 0;
            for (int y = 0; y < std::min(shown.height(), fresh.height()); ++y)
                for (int x = 0; x < std::min(shown.width(), fresh.width()); ++x)
                    count += shown.pixel(x, y) != fresh.pixel(x, y) ? 1 : 0;
            differing.push_back(count);
        };
        compare(left);
        compare(right);
        CloseAndQuit(launch);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(zoom, sv::zoom::ZoomValueOfCommand(sv::zoom::kFirstZoomCommand + 4));
    EXPECT_EQ(differing, std::vector<int>(2, 0));
}

// On a screen with room for it, a new script window shows its whole page at 100 % beside the
// vertical scroll bar, the page in the middle of the view; widened, the view keeps the page in
// its middle.
TEST(TextViewLaunchTest, TheScriptWindowFitsItsPageAndShowsItInTheMiddle) {
    const SVTempFolder folder;
    const std::string screens = folder.File("screens.json");
    std::ofstream(screens) << R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1800, "height": 1100,)"
                              R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    SVScopedEnvironment environment;
    environment.Set("QT_QPA_PLATFORM", "offscreen:configfile=" + screens);
    const std::string script = folder.File("Rooms.svx");
    std::ofstream(script, std::ios::binary) << Scenes(3, kAction);
    int viewWidth = -1, pageWidth = -1, bar = -1;
    std::vector<int> spare, shift;
    const int status = RunLaunch({"scrivora", script}, [&](SCInteractiveLaunch& launch) {
        SCGalleyTextView* view = ScriptView();
        if (!view)
            return QCoreApplication::exit(2);
        SVGalleyText& text = *view->GetGalleyText();
        Settle();
        viewWidth = view->width();
        pageWidth = (text.GetPageRect().width * text.GetEngineScale() + 500) / 1000;
        bar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // The heading's first column stands its left margin from the page's edge.
        const QRect heading = view->TextRectInView(0, 4);
        const int margin = heading.x() - view->GetDisplayPane()->GetPageRectInView().x;
        for (const int widened : {0, 500}) {
            if (widened)
                view->window()->resize(view->window()->width() + widened, view->window()->height());
            Await([&] { return view->width() >= viewWidth + widened; });
            Settle();
            const int inked = FirstDarkColumn(view->grab().toImage(), heading.top(), heading.bottom() + 1);
            spare.push_back(view->width() - pageWidth);
            shift.push_back(inked - margin);
        }
        CloseAndQuit(launch);
    });
    EXPECT_EQ(status, 0);
    EXPECT_GE(viewWidth, pageWidth);
    EXPECT_GT(bar, 0);
    ASSERT_EQ(spare.size(), 2u);
    // The page's left edge stands half the view's spare width in (within the pixel the page's
    // edge is rounded to and the glyph's own side bearing).
    for (std::size_t i = 0; i < spare.size(); ++i)
        EXPECT_NEAR(shift[i], spare[i] / 2, 4) << i;
}

// Split side by side: after a click in the other panel, and after a key there, only the focused
// panel shows a caret, and it blinks; the other panel shows none where its caret was, nor where
// the focused one is.
TEST(TextViewLaunchTest, OnlyTheFocusedPanelOfASplitShowsItsCaret) {
    const SVTempFolder folder;
    const std::string script = folder.File("Rooms.svx");
    std::ofstream(script, std::ios::binary) << Scenes(3, kAction);
    std::vector<std::string> stale;
    std::vector<int> blinks;
    const int status = RunLaunch({"scrivora", script}, [&](SCInteractiveLaunch& launch) {
        SCGalleyTextView* first = FrontView();
        if (!first)
            return QCoreApplication::exit(2);
        SCNSDocument* document = launch.GetApp().GetDocumentController().GetFrontDocument();
        auto* window = document ? dynamic_cast<SCSPWindow*>(document->GetSCDocument()->GetDocumentWindow()) : nullptr;
        if (!window)
            return QCoreApplication::exit(3);
        window->GetMacSplitView()->PerformCommand(SCSplitToolbarItem::kSideBySide);
        Settle();
        const std::vector<SCGalleyTextView*> panels = PanelsOf(first->window());
        if (panels.empty())
            return QCoreApplication::exit(4);
        SCGalleyTextView& left = *panels[0];
        SCGalleyTextView& right = *panels[1];
        SVGalleyText& text = *left.GetGalleyText();
        const std::string shown = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
        const int action = static_cast<int>(shown.find(kAction));
        // Before "drums" and before "on": places where no letter's stem stands beside the caret.
        const int drums = action + 5;
        const int on = action + static_cast<int>(std::string(kAction).find(" on ")) + 1;
        const auto click = [](SCGalleyTextView& view, int offset) {
            const QRect at = CaretIn(view, offset);
            QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(at.x() + 1, at.center().y()));
            Settle();
        };
        // Watches both panels until the focused one's caret has shown in twenty pictures and has
        // blinked off and on again: every picture of the other panel meanwhile is checked for a
        // caret at each place given.
        const auto watch = [&](const char* after, SCGalleyTextView& focused, int caret, SCGalleyTextView& other,
                               const std::vector<int>& places) {
            int shown = 0;
            int changes = 0;
            bool was = false;
            Await([&] {
                const bool now = CaretDrawnAt(focused.grab().toImage(), CaretIn(focused, caret));
                shown += now ? 1 : 0;
                changes += shown > 0 && now != was ? 1 : 0;
                was = now;
                const QImage picture = other.grab().toImage();
                for (const int place : places) {
                    const std::string seen = std::string(after) + ", at " + std::to_string(place - action);
                    if (CaretDrawnAt(picture, CaretIn(other, place)) &&
                        std::find(stale.begin(), stale.end(), seen) == stale.end())
                        stale.push_back(seen);
                }
                return shown >= 20 && changes >= 3;
            });
            blinks.push_back(shown >= 20 && changes >= 3 ? 1 : 0);
        };
        click(left, drums);
        watch("a click in the left panel", left, drums, right, {drums});
        click(right, on);
        watch("a click in the right panel", right, on, left, {drums, on});
        QTest::keyClick(&right, Qt::Key_X);
        Settle();
        watch("a key in the right panel", right, on + 1, left, {drums, on, on + 1});
        CloseAndQuit(launch);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(blinks, std::vector<int>(3, 1));
    std::string all;
    for (const std::string& one : stale)
        all += one + "; ";
    EXPECT_TRUE(stale.empty()) << all;
}
