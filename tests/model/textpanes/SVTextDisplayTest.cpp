#include "model/textpanes/SVTextDisplay.h"

#include "model/TrackedChangeBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"
#include "model/keys/KeysTestPane.h"
#include "model/textpanes/TestTextPane.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/runtime/ManualPeriodicActionFactory.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/keys/SCNavigationKeyHandlerFactory.h"
#include "model/keys/SVKeyHandler.h"
#include "model/keys/SVKeyHandlerFactory.h"
#include "model/textpanes/SVPaneNavigator.h"
#include "model/textpanes/SVTextDisplayInteractionScope.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Range = SVGenericRange<int>;

// The selection notices and their senders, as observers of anyone see them.
class SelectionNotices {
public:
    SelectionNotices()
    {
        for (const char* name : {SVTextDisplay::kSelectionChanged, SVTextDisplay::kSelectionDidChange,
                                 SVTextDisplay::kUserChangedSelection, SVTextDisplay::kTextPaneDestroyed,
                                 SVTextDisplay::kPaneActivated})
            SVNotificationCenter::GetInstance().AddObserver(&mObserver, name);
    }
    ~SelectionNotices() { SVNotificationCenter::GetInstance().RemoveObserver(&mObserver, std::string()); }
    SelectionNotices(const SelectionNotices&) = delete;
    SelectionNotices& operator=(const SelectionNotices&) = delete;

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const SVDelivery& delivery : log)
            names.push_back(delivery.name);
        return names;
    }

    SVRecordingObserver::Log log;

private:
    SVRecordingObserver mObserver{"notices", &log};
};

class SVTextDisplayTest : public GalleyEngineFixture {
protected:
    SVTextDisplayTest()
    {
        text.SetOwnerUndoMgr(&undo);
        text.InsertText("one two three four", SVRangeSpec(0), false, false);
        text.SetSelection(SVRangeSpec(0), false);
    }

    ScopedManualPeriodicActionFactory timers;
    SVUndoMgr undo;
    SVGalleyText text;
};

SVSubject* PaneSender(SVTextDisplay& pane)
{
    return static_cast<SVDisplayPane*>(&pane);
}

} // namespace

// Storing a selection posts the pane's notice, the text's and the pane's "did change", in that
// order, and hands the hook the range stored before; a change of the flag byte alone is none.
TEST_F(SVTextDisplayTest, ASelectionPostsThreeNoticesOnceAndAFlagAloneNone)
{
    TestTextPane pane(text);
    SelectionNotices notices;
    pane.SetSelection(SVRangeSpec(4, 7), false);

    EXPECT_EQ(SelectionOf(text), Range(4, 7, false));
    EXPECT_EQ(pane.GetStoredRange(), Range(4, 7, false));
    ASSERT_EQ(notices.Names(), (std::vector<std::string>{"Selection Changed", "Selection Changed",
                                                         "Selection Did Change"}));
    EXPECT_EQ(notices.log[0].sender, PaneSender(pane));
    EXPECT_EQ(notices.log[1].sender, &text);
    EXPECT_EQ(notices.log[2].sender, PaneSender(pane));
    ASSERT_EQ(pane.previousRanges.size(), 1u);
    EXPECT_EQ(pane.previousRanges[0], Range(0, 0, false));

    notices.log.clear();
    pane.UpdateSelection();
    EXPECT_TRUE(notices.log.empty()) << "start and end unchanged";
}

// While the pane's document opens, selections are stored silently; once it has opened, they are
// posted again.
TEST_F(SVTextDisplayTest, SelectionNoticesAreHeldBackWhileTheDocumentOpens)
{
    TestTextPane pane(text);
    pane.StartObserving();
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    SelectionNotices notices;

    centre.PostNotification(SVTextDisplay::kDocumentOpening, &text);
    pane.SetSelection(SVRangeSpec(2, 5), false);
    EXPECT_EQ(pane.GetStoredRange(), Range(2, 5, false));
    EXPECT_TRUE(notices.log.empty());

    centre.PostNotification(SVTextDisplay::kDocumentOpened, &text);
    pane.SetSelection(SVRangeSpec(3, 3), false);
    EXPECT_EQ(notices.Names().size(), 3u);
}

// A focused pane whose selection shrinks redraws and tells its controller of a scroll; growing,
// or an unfocused pane, does neither.
TEST_F(SVTextDisplayTest, OnlyAShrinkingSelectionOfAFocusedPaneRefreshes)
{
    struct Row {
        bool focused;
        Range from;
        Range to;
        int refreshes;
    };
    for (const Row& row : {Row{true, {2, 9, false}, {4, 4, false}, 1}, Row{true, {4, 4, false}, {2, 9, false}, 0},
                           Row{false, {2, 9, false}, {4, 4, false}, 0}}) {
        TestTextPane pane(text);
        pane.SetSelection(SVRangeSpec(row.from), false);
        pane.focused = row.focused;
        text.SetSelection(SVRangeSpec(row.to), false);
        pane.UpdateSelection();
        EXPECT_EQ(pane.GetStoredRange(), row.to);
        EXPECT_EQ(pane.refreshes, row.refreshes) << row.focused << " " << row.to.start;
        EXPECT_EQ(pane.scrollNotices, row.refreshes);
    }
}

// One text in two panes: each keeps its own selection and puts it back into the text when it
// becomes active.
TEST_F(SVTextDisplayTest, TwoPanesOnOneTextKeepTheirOwnSelections)
{
    TestTextPane first(text);
    TestTextPane second(text);
    SelectionNotices notices;
    first.SetSelection(SVRangeSpec(0, 3), false);
    second.SetSelection(SVRangeSpec(8, 13), false);

    first.Activate();
    EXPECT_EQ(SelectionOf(text), Range(0, 3, false));
    EXPECT_EQ(text.GetDrawPrepMgr(), static_cast<SVDrawPrepMgr*>(&first));
    second.Activate();
    EXPECT_EQ(SelectionOf(text), Range(8, 13, false));
    EXPECT_EQ(text.GetDrawPrepMgr(), static_cast<SVDrawPrepMgr*>(&second));
    EXPECT_EQ(first.GetStoredRange(), Range(0, 3, false));
    EXPECT_EQ(notices.Names().back(), "Pane Activated");
    EXPECT_EQ(notices.log.back().sender, PaneSender(second));
}

// Drawing outside an interaction takes over a selection the text was given behind the pane's
// back; inside one (a key, a click, an interaction scope) the stored selection stays.
TEST_F(SVTextDisplayTest, DrawingTakesOverTheTextsSelectionOnlyOutsideAnInteraction)
{
    TestTextPane pane(text);
    pane.SetSelection(SVRangeSpec(1, 2), false);
    text.SetSelection(SVRangeSpec(5, 6), false);
    {
        const SVTextDisplayInteractionScope interacting(pane);
        EXPECT_TRUE(pane.IsInteracting());
        pane.BeginDrawing();
        pane.EndDrawing();
        EXPECT_EQ(pane.GetStoredRange(), Range(1, 2, false));
    }
    EXPECT_FALSE(pane.IsInteracting());
    pane.BeginDrawing();
    pane.EndDrawing();
    EXPECT_EQ(pane.GetStoredRange(), Range(5, 6, false));
    EXPECT_EQ(SelectionOf(text), Range(5, 6, false));
}

// The ranges a pane is given: none does nothing, of several only the first is selected.
TEST_F(SVTextDisplayTest, SelectedRangesTakeTheFirstOfSeveralAndIgnoreNone)
{
    TestTextPane pane(text);
    pane.SetSelection(SVRangeSpec(2, 3), false);
    pane.SetSelectedRanges({});
    EXPECT_EQ(pane.GetStoredRange(), Range(2, 3, false));
    pane.SetSelectedRanges({Range(4, 7, false), Range(8, 13, false)});
    EXPECT_EQ(pane.GetStoredRange(), Range(4, 7, false));
    EXPECT_EQ(pane.GetSelectedRanges(), SVDisplayPane::RangeList{Range(4, 7, false)});
}

// Replacing the selection is one undo step that undo takes back whole; a selection holding a
// tracked deletion is left alone and records nothing.
TEST_F(SVTextDisplayTest, ReplaceSelectionIsOneUndoStepAndSparesTrackedText)
{
    TestTextPane pane(text);
    const std::size_t before = undo.GetUndoCount();
    pane.SetSelection(SVRangeSpec(4, 7), false);
    pane.ReplaceSelection("2", true);
    EXPECT_EQ(PlainTextOf(text), "one 2 three four");
    EXPECT_EQ(pane.GetStoredRange(), SelectionOf(text));
    ASSERT_EQ(undo.GetUndoCount(), before + 1);
    undo.Undo();
    EXPECT_EQ(PlainTextOf(text), "one two three four");

    const std::size_t steps = undo.GetUndoCount();
    TrackedChangeBuilder::Delete(text, 8, 10, TrackedChangeBuilder::kMe);
    pane.SetSelection(SVRangeSpec(6, 12), false);
    pane.ReplaceSelection("x", false);
    EXPECT_EQ(PlainTextOf(text), "one two three four");
    EXPECT_EQ(undo.GetUndoCount(), steps);
}

namespace {

class ThrowingHandler : public SVKeyHandler {
public:
    bool HandleKey() override { throw std::runtime_error("key failed"); }
};

class ThrowingFactory : public SVKeyHandlerFactory {
public:
    ThrowingFactory() : SVKeyHandlerFactory(nullptr) {}
    std::unique_ptr<SVKeyHandler> CreateKeyHandler(SVTextPane*, const SVKeyEvent&) override
    {
        return std::make_unique<ThrowingHandler>();
    }
};

} // namespace

// A key runs through the pane's key handler factory and the pane takes the new selection; a
// handler that throws leaves the pane no longer interacting, and the exception passes.
TEST_F(SVTextDisplayTest, KeysRunThroughTheFactoryAndAThrowingHandlerLeavesNoInteraction)
{
    TestTextPane pane(text);
    pane.SetKeyHandlerFactory(std::make_unique<SVKeyHandlerFactory>(std::make_unique<SCNavigationKeyHandlerFactory>()));
    pane.SetSelection(SVRangeSpec(3), false);
    EXPECT_NE(pane.HandleKeyEvent(MakeCharKey("!")), 0);
    EXPECT_EQ(PlainTextOf(text), "one! two three four");
    EXPECT_EQ(pane.GetStoredRange(), Range(4, 4, false));
    EXPECT_FALSE(pane.IsInteracting());

    pane.SetKeyHandlerFactory(std::make_unique<ThrowingFactory>());
    EXPECT_THROW(pane.HandleKeyEvent(MakeCharKey("x")), std::runtime_error);
    EXPECT_FALSE(pane.IsInteracting());
}

// The pane's destruction is posted with the pane as sender (observers compare the address only)
// and leaves no registration behind.
TEST_F(SVTextDisplayTest, ADestroyedPanePostsItsEndAndLeavesNoRegistration)
{
    SelectionNotices notices;
    SVSubject* sender = nullptr;
    SVObserver* observer = nullptr;
    {
        TestTextPane pane(text);
        pane.StartObserving();
        sender = PaneSender(pane);
        observer = &pane;
        EXPECT_TRUE(SVNotificationCenter::GetInstance().IsRegistered(observer));
    }
    ASSERT_FALSE(notices.log.empty());
    EXPECT_EQ(notices.log.back().name, "Text Pane Destroyed");
    EXPECT_EQ(notices.log.back().sender, sender);
    EXPECT_FALSE(SVNotificationCenter::GetInstance().IsRegistered(observer));
}

namespace {

class RecordingNavigator : public SVPaneNavigator {
public:
    explicit RecordingNavigator(std::vector<int>& scenes) : mScenes(scenes) {}
    void NavigateToScene(int index) override { mScenes.push_back(index); }
    void NavigateToParagraph(int) override {}
    void NavigateToScriptNote(int, bool) override {}
    void NavigateToRange(const SVGenericRange<int>&) override {}

private:
    std::vector<int>& mScenes;
};

} // namespace

// "scene double click" from another sender moves the pane to the scene of the message's number
// through the installed navigator; from the pane itself, or with no navigator, nothing happens.
TEST_F(SVTextDisplayTest, ASceneDoubleClickElsewhereNavigatesThePane)
{
    TestTextPane pane(text);
    pane.StartObserving();
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.PostNotificationWithInfo(SVTextDisplay::kSceneDoubleClick, "2", &text);

    std::vector<int> scenes;
    const SVPaneNavigator::Maker before = SVPaneNavigator::SetMaker(
        [&scenes](SVSubject*) { return std::make_unique<RecordingNavigator>(scenes); });
    centre.PostNotificationWithInfo(SVTextDisplay::kSceneDoubleClick, "3", &text);
    centre.PostNotificationWithInfo(SVTextDisplay::kSceneDoubleClick, "4", PaneSender(pane));
    SVPaneNavigator::SetMaker(before);
    EXPECT_EQ(scenes, std::vector<int>{3});
}

// Notices that redraw: notes and the theme refresh every pane, focused or not.
TEST_F(SVTextDisplayTest, NoteAndThemeNoticesRefreshThePane)
{
    TestTextPane pane(text);
    pane.StartObserving();
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.PostNotification("Script Note Data Updated", &text);
    centre.PostNotification("Theme changed");
    centre.PostNotification("Script Note Data Updated", nullptr);
    EXPECT_EQ(pane.refreshes, 2) << "the notes notice counts from the pane's own text only";
}

// The typing font at a caret is the format the next typed character takes, and the pane's current
// font follows it; a selection's current font is the format of its characters.
TEST_F(SVTextDisplayTest, TheTypingFontFormatsTheNextTypedCharacter)
{
    TestTextPane pane(text);
    pane.SetKeyHandlerFactory(std::make_unique<SVKeyHandlerFactory>(std::make_unique<SCNavigationKeyHandlerFactory>()));
    pane.SetSelection(SVRangeSpec(3), false);
    const int plainSize = pane.GetCurrentFont().GetSize();
    const int size = plainSize + 6;
    pane.SetTypingFont(SVFontDesc::OnlySize(size));
    EXPECT_EQ(pane.GetCurrentFont().GetSize(), size);
    pane.HandleKeyEvent(MakeCharKey("!"));
    EXPECT_EQ(text.GetFontDesc(SVRangeSpec(3, 4)).GetSize(), size);
    EXPECT_EQ(text.GetFontDesc(SVRangeSpec(0, 3)).GetSize(), plainSize);
    pane.SetSelection(SVRangeSpec(3, 4), false);
    EXPECT_EQ(pane.GetCurrentFont().GetSize(), size);
}

// A relayout leaves the text as a cold layout of it would be.
TEST_F(SVTextDisplayTest, ARelayoutMatchesAColdLayout)
{
    wrappertest::SetPage(text, 120, 400, false);
    TestTextPane pane(text);
    text.SetPageRect({0, 0, 60, 400});
    pane.Relayout();
    SVGalleyText cold;
    wrappertest::SetPage(cold, 120, 400, false);
    cold.SetPageRect({0, 0, 60, 400});
    cold.InsertText("one two three four", SVRangeSpec(0), false, false);
    EXPECT_EQ(text.GetLineCount(), cold.GetLineCount());
    EXPECT_GT(text.GetLineCount(), 1);
    EXPECT_FALSE(text.IsUpdating());
}
