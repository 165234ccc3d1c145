/*
 * Drives a galley text field without a real window, through a subclass that supplies a fixed view,
 * predictable text widths and a log of what is drawn. Keys, clicks, commands and link events go
 * in; the tests then look at the text, the selection, the messages sent, the addresses given to a
 * recording launcher, or the drawing log. Initialize lays the field out in its view and sets the
 * text, so it comes before any typing or selecting. The link tests also put the field into editing
 * first and end it afterwards.
 */
#include "model/fields/SVGalleyTextEdit.h"

#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "support/recording/SVRecordingGraphicsImp.h"
#include "support/recording/SVRecordingLauncher.h"
#include "support/runtime/ManualPeriodicActionFactory.h"

#include "core/graphics/SVGraphics.h"
#include "core/services/events/SVEvent.h"
#include "core/services/events/SVKey.h"
#include "core/services/notify/SVMessage.h"
#include "core/services/notify/SVMessageHandler.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// With this width 120 typed characters need 1200, more than the 1000 of an empty single-line
// field, so the growth test really forces the field to widen.
constexpr int kUnitWidth = 10;

// The field as a platform view completes it: a fixed view, graphics that measure every UTF-16
// unit kUnitWidth wide and log what they draw.
class TestField : public SVGalleyTextEdit {
public:
    TestField() : SVGalleyTextEdit(0) {}

    bool IsEditable() const override { return true; }
    void Invalidate() override { ++invalidations; }
    // Lays out in the view member and ignores the rectangle passed in, so a test that wants
    // another size changes view before Initialize.
    void UpdateLayout(const SVGenericRect<int>&, bool) override { Relayout(view); }
    void PrepareLayout(const SVGenericRect<int>&) override {}
    // Each call makes a new recorder, but all of them write to the one shared log, so drawing
    // shows up there whichever graphics object was used.
    SVGraphics CreateGraphics() override
    {
        auto imp = std::make_shared<SVRecordingGraphicsImp>(log);
        imp->SetUnitWidth(kUnitWidth);
        return SVGraphics(imp);
    }
    SVPaintSurface GetPaintSurface() override { return SVPaintSurface(); }
    SVGenericRect<int> GetViewRect() const override { return view; }

    SVGenericRect<int> view{0, 0, 200, 40};
    int invalidations = 0;
    std::shared_ptr<SVRecordingLog> log = std::make_shared<SVRecordingLog>();
};

// Keeps the name of each message it receives, in order and with repeats, so that a test can count
// them. The names given at construction are the ones it asks for.
class MessageNames : public SVMessageHandler {
public:
    explicit MessageNames(std::vector<std::string> names) : mNames(std::move(names)) {}
    std::vector<std::string> GetMessageNames() const override { return mNames; }
    void HandleMessage(const SVMessage& message) override { received.push_back(message.GetName()); }
    std::vector<std::string> received;

private:
    std::vector<std::string> mNames;
};

class SVGalleyTextEditFieldTest : public GalleyEngineFixture {
protected:
    // Declared before the field, so the manual timers are in place when the field is constructed
    // and outlast it when the fixture is destroyed.
    ScopedManualPeriodicActionFactory timers;
    TestField field;
};

} // namespace

// A release opens the link only with a caret strictly inside it, after no key; the launcher is
// asked only for web and mail addresses.
TEST_F(SVGalleyTextEditFieldTest, ALinkOpensOnlyForACaretStrictlyInsideIt)
{
    // The address takes up offsets 4 to 22 of this text: four units for "see " and 18 for the
    // address itself. The link events below pass the same two ends.
    field.Initialize(field.view, std::string("see http://a.example/x now"), true, false);
    field.BeginEditing();
    struct Case {
        const char* name;
        int start;
        int end;
        int verb;
        std::string url;
        bool opens;
    };
    // Verb 2 is the release and 0 the press. Both ends of the link count as outside, so 4 and 22
    // open nothing while 21 does. The file scheme case has a caret and verb that would open a web
    // address, so only its scheme can stop it.
    const std::vector<Case> cases = {
        {"inside", 6, 6, 2, "http://a.example/x", true},
        {"first offset", 4, 4, 2, "http://a.example/x", false},
        {"last offset", 22, 22, 2, "http://a.example/x", false},
        {"one before the end", 21, 21, 2, "http://a.example/x", true},
        {"a selection", 5, 8, 2, "http://a.example/x", false},
        {"a press", 6, 6, 0, "http://a.example/x", false},
        {"file scheme", 6, 6, 2, "file:///etc/passwd", false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> opened;
        SVScopedRecordingLauncher launcher(opened);
        // Neither this event nor the key event further down is passed to the field; what differs
        // is the kind of event that exists while OnLinkEvent runs.
        SVEvent plain;
        field.SelectRange(SVRangeSpec(c.start, c.end), false);
        field.OnLinkEvent(4, 22, c.verb, c.url);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.name;
    }
    std::vector<std::string> opened;
    SVScopedRecordingLauncher launcher(opened);
    // The same caret, verb and address as the "inside" case, which opens, so that only the key can
    // make the difference.
    field.SelectRange(SVRangeSpec(6), false);
    SVKeyEvent key{SVKey(SVKey::kEnter)};
    field.OnLinkEvent(4, 22, 2, "http://a.example/x");
    EXPECT_TRUE(opened.empty()) << "after a key";
    field.EndEditing();
}

// A single-line field ignores Enter, is 1000 wide while empty and widens as it is typed into.
TEST_F(SVGalleyTextEditFieldTest, ASingleLineFieldGrowsWithItsText)
{
    MessageNames names({SVGalleyTextEdit::kEditModified});
    // Added before Initialize, so the empty list checked below also shows that setting the first
    // text announces no edit.
    field.AddHandler(&names);
    field.Initialize(field.view, std::string(), false, false);
    EXPECT_EQ(field.GetGalleyText()->GetPageRect().width, SVGalleyTextEdit::kMinimumLineWidth);
    field.TypeKey(SVKey(SVKey::kEnter));
    EXPECT_EQ(field.GetTextUTF8(), "");
    EXPECT_TRUE(names.received.empty());
    for (int i = 0; i < 120; ++i)
        field.TypeKey(SVKey(U'x', 0));
    EXPECT_EQ(field.GetTextUTF8(), std::string(120, 'x'));
    EXPECT_GE(field.GetGalleyText()->GetPageRect().width, 120 * kUnitWidth);
    // One message for each key typed; Enter added none.
    EXPECT_EQ(names.received.size(), 120u);
}

// Enter puts a single unit in at the caret, so "ab" grows from two units to three. The third
// argument of Initialize is what makes the field multi-line.
TEST_F(SVGalleyTextEditFieldTest, AMultiLineFieldTypesEnter)
{
    field.Initialize(field.view, std::string("ab"), true, false);
    field.SelectRange(SVRangeSpec(1), false);
    field.TypeKey(SVKey(SVKey::kEnter));
    EXPECT_EQ(field.GetGalleyText()->GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0).size(), 3u);
}

// Undo and Redo are disabled in a field; Paste answers true even with nothing to paste.
TEST_F(SVGalleyTextEditFieldTest, UndoAndRedoAreDisabledAndPasteAnswersTrue)
{
    field.Initialize(field.view, std::string("text"), true, false);
    for (int id : {SVGalleyTextEdit::kUndoCommand, SVGalleyTextEdit::kRedoCommand}) {
        std::shared_ptr<SVRecordingCommandUIObject> recorder;
        SVCommandUIObject item = SVRecordingCommandUIObject::Make(id, recorder);
        // True means that the field answers for the command, even though it then reports it as
        // disabled.
        EXPECT_TRUE(field.UpdateCommand(item));
        EXPECT_EQ(recorder->enabled, false);
    }
    EXPECT_TRUE(field.ExecuteCommand(SVGalleyTextEdit::kPasteCommand));
    // An id the field does not know answers false, which shows that the true for Paste is not
    // simply the answer to everything.
    EXPECT_FALSE(field.ExecuteCommand(987654));
}

// The placeholder is drawn only while the text is empty, grey unless a colour was set; the frame
// is drawn either way.
TEST_F(SVGalleyTextEditFieldTest, ThePlaceholderShowsOnlyInAnEmptyField)
{
    field.Initialize(field.view, std::string(), true, false);
    field.SetPlaceholder("Summary");
    EXPECT_EQ(field.GetPlaceholderColor(), SVColor(0xA4A4, 0xA4A4, 0xA4A4));
    // Empties the log before drawing, so each call returns the lines of one drawing only and the
    // earlier placeholder cannot turn up in the second result.
    auto drawn = [&] {
        field.log->clear();
        SVGraphics graphics = field.CreateGraphics();
        field.Draw(graphics, true);
        std::string all;
        for (const std::string& line : *field.log)
            all += line + "\n";
        return all;
    };
    const std::string empty = drawn();
    EXPECT_NE(empty.find("Summary"), std::string::npos) << empty;
    field.SetText("words");
    const std::string full = drawn();
    EXPECT_EQ(full.find("Summary"), std::string::npos) << full;
}

// The text display's platform operations answer in a field instead of throwing.
TEST_F(SVGalleyTextEditFieldTest, ThePaneOperationsAnswerInAField)
{
    field.Initialize(field.view, std::string("one two"), true, false);
    EXPECT_FALSE(field.IsFocused());
    field.BeginEditing();
    EXPECT_TRUE(field.IsFocused());
    EXPECT_NO_THROW(field.Refresh());
    // The counter is never reset, so this also shows that neither Initialize nor BeginEditing
    // invalidated the field; the one call comes from Refresh.
    EXPECT_EQ(field.invalidations, 1);
    EXPECT_NO_THROW(field.AttachGraphics());
    // The field hands out its own galley text for undo and for keys, the same object both times.
    EXPECT_EQ(field.GetTextUndoable(), field.GetGalleyText());
    EXPECT_EQ(field.GetTextKeyListener(), field.GetGalleyText());
    EXPECT_NO_THROW((void)field.GetScrollPosition());
    EXPECT_NO_THROW(field.SyncSelection());
    field.SetSelection(SVRangeSpec(0, 3), false);
    EXPECT_NO_THROW(field.ReplaceSelection("ONE", false));
    EXPECT_EQ(field.GetTextUTF8(), "ONE two");
    field.EndEditing();
    EXPECT_FALSE(field.IsFocused());
}

// The whole road: the addresses of a text set on the field become engine links, and a click in
// the middle of one opens it through the launcher; a click before it opens nothing.
TEST_F(SVGalleyTextEditFieldTest, AClickInsideADetectedLinkOpensItThroughTheLauncher)
{
    // The text has 23 units and needs 230, more than the default view's 200, so the view is
    // widened to hold it on one line. It has to happen before Initialize, which lays out in this
    // view.
    field.view = SVGenericRect<int>(0, 0, 600, 60);
    field.Initialize(field.view, std::string("see www.example.org now"), true, false);
    field.BeginEditing();
    std::vector<std::string> opened;
    SVScopedRecordingLauncher launcher(opened);
    auto clickAt = [&](int offset) {
        // Aims one unit right of the caret at this offset and halfway down the line. Characters
        // are 10 wide, so the nearest caret position is still the offset asked for, as the
        // returned selection confirms.
        const SVGenericRect<int> caret = field.GetGalleyText()->GetCaretRect(SVPositionSpec(offset));
        SVEvent plain;
        field.ClickAt(SVGenericPoint<int>(caret.x + 1, caret.y + caret.height / 2));
        return field.GetSelection();
    };
    EXPECT_EQ(clickAt(1).start, 1);
    EXPECT_TRUE(opened.empty());
    // The address runs from 4 to 19, so 9 lies strictly inside it. It was typed without a scheme,
    // and the launcher receives it with one put in front.
    EXPECT_EQ(clickAt(9).start, 9);
    EXPECT_EQ(opened, std::vector<std::string>{"http://www.example.org"});
    field.EndEditing();
}
