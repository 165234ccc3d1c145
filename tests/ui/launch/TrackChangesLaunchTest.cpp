// Tracked changes in the running program: Script → Next Tracked Change selects an insertion and
// shows its popover; resting the pointer on the insertion shows the popover after the hover delay
// (shortened here), its Accept button accepts the insertion and the paragraph is drawn as before,
// plain, and Edit → Undo makes it tracked again. The popover names the change's writer after the
// account.
#include "ui/launch/LaunchTestSupport.h"

#include "support/scoped/SVTempFolder.h"

#include "core/services/documents/SVChangeTracker.h"
#include "core/services/prefs/SVPreferencesFactory.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/documents/SCNSDocument.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/launch/SCScrivoraApplication.h"
#include "ui/revisions/SCTrackChangesPopoverController.h"
#include "ui/revisions/SCTrackChangesPopoverViewController.h"
#include "ui/textview/SCGalleyTextView.h"

#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace track_changes_launch {

constexpr int kUndoTrackedStepCommand = 11;
constexpr int kToggleTrackingCommand = 1104;
constexpr int kNextTrackedChangeCommand = 1110;
constexpr int kHoverDelay = 20;

std::string StormScript(const SVTempFolder& folder) {
    const std::string path = folder.File("Storm.svx");
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<Scrivora DocumentType=\"Script\" Template=\"No\" Version=\"6\">\n  <Content>\n"
                           "    <Paragraph Type=\"Action\">\n      <Text>The lights go out.</Text>\n    </Paragraph>\n"
                           "    <Paragraph Type=\"Action\">\n      <Text>Rain hammers the window.</Text>\n    </Paragraph>\n"
                           "  </Content>\n</Scrivora>\n";
    return path;
}

// Whether the range is one whole tracked change.
bool IsTrackedChange(const SVGalleyText& text, const SVGenericRange<int>& range) {
    return text.ExpandTrackedRange({range.start, range.start + 1}, nullptr) == range;
}

// The view's rectangle of the text from the offset on.
QRect ParagraphRect(const SVGalleyText& text, int start, int length) {
    const SVGenericRect<int> drawn = text.GetTextRect(SVRangeSpec(start, start + length), true, true);
    return {drawn.x, drawn.y, drawn.width, drawn.height};
}

// The number of dark pixels of the picture: the ink of its glyphs.
int Dark(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += QColor(image.pixel(x, y)).lightness() < 100 ? 1 : 0;
    return count;
}

TEST(TrackChangesLaunchTest, AnInsertionIsReachedFromTheMenuShownOnHoverAcceptedFromItsPopoverAndUndone) {
    const SVTempFolder folder;
    const std::string script = StormScript(folder);
    bool found = false, shownByMenu = false, shownOnHover = false, accepted = false, restored = false;
    int afterAcceptInk = 0, freshInk = 0;
    std::string shownText, shownWriter;
    const int status = RunLaunch({"scrivora", script}, [&](SCInteractiveLaunch& launch) {
        SCGalleyTextView* view = ScriptView();
        SCTrackChangesPopoverController* popover = view ? SCTrackChangesPopoverController::ForView(*view) : nullptr;
        if (!popover)
            return QCoreApplication::exit(2);
        popover->SetHoverDelay(kHoverDelay);
        view->window()->activateWindow();
        (void)QTest::qWaitForWindowActive(view->window());
        view->setFocus();
        SCCommandRoad& road = launch.GetApplication().GetCommandRoad();
        road.PerformCommandWithID(kToggleTrackingCommand);
        SVGalleyText& text = *view->GetGalleyText();
        const std::string whole = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
        const int at = static_cast<int>(whole.find("Rain"));
        const SVGenericRange<int> rain(at, at + 4);
        text.SetFontDesc(SVFontDesc::OnlyTrackedAdditionNumber(1), SVRangeSpec(rain.start, rain.end), true, false);
        text.SetFontDesc(SVFontDesc::OnlyTrackedAdditionTimestamp(1700000000), SVRangeSpec(rain.start, rain.end), true,
                         false);

        // Script → Next Tracked Change from the start of the script.
        text.SetSelection(SVRangeSpec(0, 0), true);
        found = road.PerformCommandWithID(kNextTrackedChangeCommand) &&
                text.GetRange(SVSelectionRangeSpec()) == rain;
        shownByMenu = popover->IsShown();
        popover->Hide();

        // The pointer rests on the insertion; Accept on the popover.
        text.SetSelection(SVRangeSpec(0, 0), true);
        const SVGenericRect<int> drawn = text.GetTextRect(SVRangeSpec(rain.start, rain.end), true, true);
        const QPoint point(drawn.x + drawn.width / 2, drawn.y + drawn.height / 2);
        QMouseEvent move(QEvent::MouseMove, point, view->mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        shownOnHover = Await([&] { return popover->IsShown(); });
        shownText = popover->GetViewController().GetChangeText().toStdString();
        shownWriter = popover->GetViewController().GetWriterText().toStdString();
        popover->GetViewController().GetAcceptButton()->click();
        accepted = !popover->IsShown() && !text.HasTrackedChanges() &&
                   text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0) == whole;

        // The accepted paragraph has the ink of the same paragraph drawn afresh: plain, not darkened.
        const QRect paragraph = ParagraphRect(text, at, static_cast<int>(whole.size()) - at);
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        afterAcceptInk = Dark(view->grab().toImage().copy(paragraph));
        view->InvalidateAll();
        for (int i = 0; i < 10; ++i)
            QApplication::processEvents();
        freshInk = Dark(view->grab().toImage().copy(paragraph));

        road.PerformCommandWithID(kUndoTrackedStepCommand);
        restored = IsTrackedChange(text, rain) && text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0) == whole;

        if (SCNSDocument* document = launch.GetApp().GetDocumentController().FindDocumentForPath(script))
            document->UpdateChangeCount(2);
        launch.RequestQuit();
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(found);
    EXPECT_TRUE(shownByMenu);
    EXPECT_TRUE(shownOnHover);
    EXPECT_EQ(shownText, "Added: Rain");
    // The writer at this computer, named after the account.
    EXPECT_FALSE(SVPreferencesFactory::GetAccountFullName().empty());
    EXPECT_EQ(shownWriter, SVPreferencesFactory::GetAccountFullName());
    EXPECT_TRUE(accepted);
    EXPECT_GT(freshInk, 100);
    EXPECT_LE(std::abs(afterAcceptInk - freshInk), freshInk / 20) << afterAcceptInk << " dark pixels against " << freshInk;
    EXPECT_TRUE(restored);
}

} // namespace track_changes_launch
