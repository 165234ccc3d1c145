// The Script menu's track-changes items in a script window with the popovers and their link to
// the document actions installed as the launch installs them: Next and Previous Tracked Change
// select the change and show its popover, wrapping at the script's ends; accept and reject act on
// the change the popover shows and close it.
#include "model/TrackedChangeBuilder.h"

#include "core/services/documents/SVChangeTracker.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/scripttext/SVSPText.h"
#include "ui/app/SCSPDocument.h"
#include "ui/documents/DocumentWindowsTest.h"
#include "ui/documents/SCDocumentActions.h"
#include "ui/revisions/SCTrackChangesPopoverController.h"
#include "ui/revisions/SCTrackChangesPopoverViewController.h"
#include "ui/revisions/SCTrackChangesPopovers.h"
#include "ui/textview/SCScriptGalleyTextView.h"

#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace track_changes_menu {

constexpr int kUndo = 11;
constexpr int kToggle = 1104;
constexpr int kAccept = 1107;
constexpr int kReject = 1108;
constexpr int kNext = 1110;
constexpr int kPrevious = 1111;
constexpr int kHoverDelay = 20;

// Three actions; "Rain" and "lights" inserted, "Thunder" deleted, once tracking is on.
std::string ThreeActionsXML() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<Scrivora DocumentType=\"Script\" Template=\"No\" Version=\"6\">\n  <Content>\n";
    for (const char* action : {"Rain hammers the window.", "Thunder rolls far away.", "The lights go out."})
        xml += std::string("    <Paragraph Type=\"Action\">\n      <Text>") + action + "</Text>\n    </Paragraph>\n";
    return xml + "  </Content>\n</Scrivora>\n";
}

class SCTrackChangesPopoversTest : public DocumentWindowsTest {
protected:
    void SetUp() override {
        SCTrackChangesPopovers::Install();
        SCDocumentActions::SetTrackChangesPopoverFinder(&SCTrackChangesPopovers::ActiveLink);
        document = OpenActive("storm.svx", ThreeActionsXML());
        auto* platform = document ? dynamic_cast<SCSPDocument*>(document->GetSCDocument()) : nullptr;
        ASSERT_NE(platform, nullptr);
        text = platform->GetSPDocument()->GetScriptText();
        auto* view = QtWindowOf(document)->findChild<SCScriptGalleyTextView*>();
        ASSERT_NE(view, nullptr);
        popover = SCTrackChangesPopoverController::ForView(*view);
        ASSERT_NE(popover, nullptr);
        popover->SetHoverDelay(kHoverDelay);
        ASSERT_TRUE(Run(kToggle));
        ASSERT_EQ(static_cast<SVChangeTracker&>(*platform->GetSPDocument()).GetState(), SVChangeTracker::kTrackingOn);
        rain = Word("Rain");
        thunder = Word("Thunder");
        lights = Word("lights");
        TrackedChangeBuilder::Insert(*text, rain.start, rain.end, 1);
        TrackedChangeBuilder::Delete(*text, thunder.start, thunder.end, 1);
        TrackedChangeBuilder::Insert(*text, lights.start, lights.end, 1);
        marked = TrackedChangeBuilder::Dump(*text);
    }
    void TearDown() override {
        SCDocumentActions::SetTrackChangesPopoverFinder(nullptr);
        SCScriptGalleyTextView::SetCreationHook({});
    }

    SVGenericRange<int> Word(const std::string& word) const {
        const int at = static_cast<int>(Text().find(word));
        return {at, at + static_cast<int>(word.size())};
    }
    std::string Text() const { return text->GetText(SVRangeSpec(0, text->GetTextSize()), 0, 0, 0, 0); }
    SVGenericRange<int> Selection() const { return text->GetRange(SVSelectionRangeSpec()); }
    void Caret(int at) const { text->SetSelection(SVRangeSpec(at, at), true); }
    bool Run(int id) {
        const bool ran = road.PerformCommandWithID(id);
        Settle();
        return ran;
    }
    // The pointer rests on the middle of the range until the popover shows (ten seconds at most).
    void Hover(const SVGenericRange<int>& range) {
        SCGalleyTextView& view = *popover->GetView();
        const SVGenericRect<int> rect = text->GetTextRect(SVRangeSpec(range.start, range.end), true, true);
        const QPoint point(rect.x + rect.width / 2, rect.y + rect.height / 2);
        QMouseEvent move(QEvent::MouseMove, point, view.mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        (void)QTest::qWaitFor([this] { return popover->IsShown(); }, 10000);
    }
    std::string Shown() const { return popover->GetViewController().GetChangeText().toStdString(); }

    SCNSDocument* document = nullptr;
    std::shared_ptr<SVSPText> text;
    SCTrackChangesPopoverController* popover = nullptr;
    SVGenericRange<int> rain, thunder, lights;
    std::string marked;
};

// From the caret, and then from the change shown, Next and Previous go from change to change,
// wrapping round the script's ends, select the change and show its popover.
TEST_F(SCTrackChangesPopoversTest, NextAndPreviousSelectTheChangeAndShowItsPopoverWrappingAtTheEnds) {
    struct Step {
        int command;
        SVGenericRange<int> change;
        const char* shown;
    };
    const std::vector<Step> steps = {
        {kNext, rain, "Added: Rain"},         {kNext, thunder, "Deleted: Thunder"},
        {kNext, lights, "Added: lights"},     {kNext, rain, "Added: Rain"},
        {kPrevious, lights, "Added: lights"}, {kPrevious, thunder, "Deleted: Thunder"},
    };
    Caret(0);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Run(steps[i].command));
        EXPECT_EQ(Selection(), steps[i].change);
        ASSERT_TRUE(popover->IsShown());
        EXPECT_EQ(popover->GetChangeRange(), steps[i].change);
        EXPECT_EQ(Shown(), steps[i].shown);
    }
    EXPECT_EQ(TrackedChangeBuilder::Dump(*text), marked) << "going to a change changes nothing";
}

// With the popover hidden, Next from after the last change wraps to the first and Previous from
// before the first to the last.
TEST_F(SCTrackChangesPopoversTest, FromTheCaretNextAndPreviousWrapRoundTheScript) {
    Caret(text->GetTextSize());
    ASSERT_TRUE(Run(kNext));
    EXPECT_EQ(Selection(), rain);
    EXPECT_TRUE(popover->IsShown());
    popover->Hide();
    Caret(0);
    ASSERT_TRUE(Run(kPrevious));
    EXPECT_EQ(Selection(), lights);
    EXPECT_EQ(Shown(), "Added: lights");
}

// With the caret before "Rain" and the popover showing "lights" (the pointer rests on it), accept
// and reject act on "lights", close the popover and leave "Rain" tracked; undo puts it back.
TEST_F(SCTrackChangesPopoversTest, AcceptAndRejectActOnTheChangeThePopoverShowsAndCloseIt) {
    struct Case {
        int command;
        bool kept; // whether "lights" stays in the text
    };
    for (const Case& c : {Case{kAccept, true}, Case{kReject, false}}) {
        SCOPED_TRACE(c.command);
        Caret(rain.start);
        Hover(lights);
        ASSERT_TRUE(popover->IsShown());
        ASSERT_EQ(Shown(), "Added: lights");
        ASSERT_TRUE(Run(c.command));
        EXPECT_FALSE(popover->IsShown());
        const std::string after = TrackedChangeBuilder::Dump(*text);
        EXPECT_NE(after.find("{+1:Rain}"), std::string::npos) << after;
        EXPECT_NE(after.find("{-1:Thunder}"), std::string::npos) << after;
        EXPECT_EQ(after.find("{+1:lights}"), std::string::npos) << after;
        EXPECT_EQ(Text().find("lights") != std::string::npos, c.kept) << after;
        ASSERT_TRUE(Run(kUndo));
        EXPECT_EQ(TrackedChangeBuilder::Dump(*text), marked);
    }
}

} // namespace track_changes_menu
