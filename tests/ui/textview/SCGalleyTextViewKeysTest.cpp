#include "support/SVShortcutClick.h"
#include "ui/textview/TextViewFixture.h"

#include "model/textpanes/TestTextPane.h"
#include "ui/QtClipboardScope.h"

#include "core/services/events/SVEvent.h"
#include "core/services/events/SVKey.h"
#include "model/keys/SVKeyHandler.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/keys/SCNavigationKeyHandlerFactory.h"
#include "model/keys/SVKeyHandlerFactory.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "ui/textview/SCGalleyTextViewController.h"

#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Records the keys the pane's key handlers are asked for, and throws while asked to.
class RecordingKeyFactory : public SVKeyHandlerFactory {
public:
    RecordingKeyFactory() : SVKeyHandlerFactory(std::make_unique<SCNavigationKeyHandlerFactory>()) {}
    std::unique_ptr<SVKeyHandler> CreateKeyHandler(SVTextPane* pane, const SVKeyEvent& event) override
    {
        keys.push_back(event.GetKey().GetText() + (event.IsCommandDown() ? "+cmd" : "") +
                       (event.IsOptionDown() ? "+opt" : "") + (event.IsShiftDown() ? "+shift" : ""));
        if (throwing)
            throw std::runtime_error("a key handler failed");
        return SVKeyHandlerFactory::CreateKeyHandler(pane, event);
    }
    std::vector<std::string> keys;
    bool throwing = false;
};

class RecordingController : public SCGalleyTextViewController {
public:
    void ZoomIn() override { ++zoomIns; }
    void ZoomOut() override { ++zoomOuts; }
    void ToggleHorizontalScrollLock() override { ++locks; }
    void UpdatePlacards() override {}
    void ScriptDidScroll() override {}
    int zoomIns = 0;
    int zoomOuts = 0;
    int locks = 0;
};

class SCGalleyTextViewKeysTest : public TextViewFixture {
protected:
    std::string Dump() const { return script->Dump(true); }
    // The twin: the same rows in a second script typed straight into its pane.
    void SendToTwin(const SVKey& key, unsigned long flags)
    {
        twinPane->SetSelection(SVRangeSpec(twin->Text().GetRange(sv::textinterface::range::SELECTION).start,
                                           twin->Text().GetRange(sv::textinterface::range::SELECTION).end),
                               false);
        if (flags == 0)
            twinPane->HandleKey(key);
        else
            twinPane->HandleKeyDown(key, flags);
    }
    std::unique_ptr<ScriptBuilder> twin;
    std::unique_ptr<SCScriptDisplay> twinPane;
};

const std::vector<ScriptRow> kKeysScene{{"SH", "INT. HOUSE - DAY"}, {"A", "He waves at| the door."}, {"C", "JOHN"},
                                    {"D", "Hello there, friend."}};

} // namespace

// A scene typed key by key into the view: the headings, the return through the element flow,
// the action after it, each letter once.
TEST_F(SCGalleyTextViewKeysTest, ASceneTypedThroughTheViewFollowsTheElementFlow)
{
    Show({{"SH", "|"}});
    QTest::keyClicks(view, "INT. HOUSE - DAY");
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClicks(view, "He waves.");
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClick(view, Qt::Key_Tab);
    QTest::keyClicks(view, "JOHN");
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClicks(view, "Hi.");
    EXPECT_EQ(script->Dump(), "SH|INT. HOUSE - DAY / A|He waves. / C|JOHN / D|Hi.");
    EXPECT_EQ(Text().GetRange(sv::textinterface::range::SELECTION).start, Text().GetTextSize());
}

// Every editing and caret key reaches the pane as the named key with the modifiers the key table
// gives: the view and a pane typed into directly end with the same text, elements and selection.
TEST_F(SCGalleyTextViewKeysTest, EditingAndCaretKeysActAsTheirNamedKeys)
{
    struct Case {
        const char* name;
        Qt::Key qtKey;
        Qt::KeyboardModifiers modifiers;
        SVKey key;
        unsigned long flags;
    };
    const unsigned long cmd = SCGalleyTextPP::kCommandFlag;
    const unsigned long shift = SCGalleyTextPP::kShiftFlag;
    const std::vector<Case> cases{
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, SVKey(SVKey::kDelete), 0},
        {"Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier, SVKey(SVKey::kDelete), cmd},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, SVKey(SVKey::kFwdDelete), 0},
        {"Left", Qt::Key_Left, Qt::NoModifier, SVKey(SVKey::kLeftArrow), 0},
        {"Right", Qt::Key_Right, Qt::NoModifier, SVKey(SVKey::kRightArrow), 0},
        {"Up", Qt::Key_Up, Qt::NoModifier, SVKey(SVKey::kUpArrow), 0},
        {"Down", Qt::Key_Down, Qt::NoModifier, SVKey(SVKey::kDownArrow), 0},
        {"Ctrl+Left", Qt::Key_Left, Qt::ControlModifier, SVKey(SVKey::kLeftArrow), cmd},
        {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier, SVKey(SVKey::kRightArrow), cmd},
        {"Home", Qt::Key_Home, Qt::NoModifier, SVKey(SVKey::kHome), 0},
        {"End", Qt::Key_End, Qt::NoModifier, SVKey(SVKey::kEnd), 0},
        {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier, SVKey(SVKey::kLeftArrow), shift},
        {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier, SVKey(SVKey::kRightArrow), shift},
        {"Ctrl+Shift+Right", Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, SVKey(SVKey::kRightArrow),
         cmd | shift},
        {"Shift+End", Qt::Key_End, Qt::ShiftModifier, SVKey(SVKey::kEnd), shift},
        {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier, SVKey(SVKey::kEnter), shift},
        {"Return", Qt::Key_Return, Qt::NoModifier, SVKey(SVKey::kEnter), 0},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, SVKey(SVKey::kTab), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(kKeysScene);
        twin = std::make_unique<ScriptBuilder>(kKeysScene);
        twin->Script().SetScriptLoaded();
        twin->Text().SetPageView();
        twinPane = std::make_unique<SCScriptDisplay>();
        twinPane->Connect(twin->Script().GetSharedText());
        twinPane->StartObserving();
        QTest::keyClick(view, c.qtKey, c.modifiers);
        SendToTwin(c.key, c.flags);
        EXPECT_EQ(Dump(), twin->Dump(true));
        twinPane.reset();
        twin.reset();
    }
}

// Ctrl+Home and Ctrl+End go to the ends of the text while the navigation keys mimic the word
// processor; with the preference off they are the platform's keys, and the same keys typed into
// the pane decide.
TEST_F(SCGalleyTextViewKeysTest, CtrlHomeAndEndFollowTheNavigationPreference)
{
    for (const bool mimic : {true, false}) {
        SCOPED_TRACE(mimic);
        SVPreferences().SetBool(sv::prefs::kNavigationKeysMimicWord, mimic);
        Show(kKeysScene);
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        const int atEnd = Text().GetRange(sv::textinterface::range::SELECTION).start;
        ClickShortcut(view, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
        const SVGenericRange<int> selected = Text().GetRange(sv::textinterface::range::SELECTION);
        if (mimic) {
            EXPECT_EQ(atEnd, Text().GetTextSize());
            EXPECT_EQ(selected.start, 0);
            EXPECT_EQ(selected.end, Text().GetTextSize());
        } else {
            twin = std::make_unique<ScriptBuilder>(kKeysScene);
            twin->Script().SetScriptLoaded();
            twin->Text().SetPageView();
            twinPane = std::make_unique<SCScriptDisplay>();
            twinPane->Connect(twin->Script().GetSharedText());
            twinPane->HandleKeyDown(SVKey(SVKey::kEnd), SCGalleyTextPP::kCommandFlag);
            twinPane->HandleKeyDown(SVKey(SVKey::kHome), SCGalleyTextPP::kCommandFlag | SCGalleyTextPP::kShiftFlag);
            EXPECT_EQ(Dump(), twin->Dump(true));
            twinPane.reset();
            twin.reset();
        }
    }
}

// The zoom keys go to the controller by the whole key: Ctrl+= and Ctrl++ zoom in, Ctrl+- out,
// the keypad's = does nothing; Ctrl+Shift+Alt+H toggles the horizontal scroll lock. Without a
// controller the keys and the pinch step the zoom ladder.
TEST_F(SCGalleyTextViewKeysTest, ZoomKeysGoToTheControllerByTheWholeKey)
{
    Show(kKeysScene);
    RecordingController controller;
    view->SetController(&controller);
    const std::string before = Dump();
    QTest::keyClick(view, Qt::Key_Equal, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Equal, Qt::ControlModifier | Qt::KeypadModifier);
    QTest::keyClick(view, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(controller.zoomIns, 2);
    EXPECT_EQ(controller.zoomOuts, 1);
    EXPECT_EQ(controller.locks, 1);
    EXPECT_EQ(Dump(), before);
    view->SetController(nullptr);
    // Without a controller the view steps the zoom ladder itself, up to its end.
    ASSERT_EQ(Text().GetScale(), 1000);
    QTest::keyClick(view, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(Text().GetScale(), 1285);
    QTest::keyClick(view, Qt::Key_Equal, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(Text().GetScale(), 1285);
    QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
    ClickShortcut(view, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(Text().GetScale(), 857);
    // A pinch at the largest step changes nothing.
    for (int i = 0; i < 12; ++i)
        view->Magnify(0.5);
    EXPECT_EQ(Text().GetScale(), 2857);
    EXPECT_FALSE(view->StepZoom(true));
    EXPECT_EQ(Dump(), before);
}

// Alt with a shifted digit-row key asks the pane for the same key as Alt with the digit (the text
// macros' keys); Alt with Delete is no macro.
TEST_F(SCGalleyTextViewKeysTest, AltShiftDigitAsksForTheDigitsMacro)
{
    Show(kKeysScene);
    auto factory = std::make_unique<RecordingKeyFactory>();
    RecordingKeyFactory* keys = factory.get();
    view->GetDisplayPane()->SetKeyHandlerFactory(std::move(factory));
    QTest::keyClick(view, Qt::Key_2, Qt::AltModifier);
    ClickShortcut(view, Qt::Key_At, Qt::AltModifier | Qt::ShiftModifier);
    ASSERT_GE(keys->keys.size(), 2u);
    std::string all;
    for (const std::string& key : keys->keys)
        all += key + " ";
    SCOPED_TRACE(all);
    EXPECT_EQ(keys->keys.front(), "2+opt");
    EXPECT_NE(std::find(keys->keys.begin() + 1, keys->keys.end(), "2+opt+shift"), keys->keys.end());
}

// F2 cuts, F3 copies and F4 pastes, through the system clipboard: each key is the pane's, not a
// typed character, and what one puts on the clipboard the next takes.
TEST_F(SCGalleyTextViewKeysTest, FunctionKeysCutCopyAndPasteThroughTheSystemClipboard)
{
    const QtClipboardScope clipboard;
    Show({{"A", "Rain falls hard."}});
    Text().SetSelection(SVRangeSpec(5, 11), false);
    QTest::keyClick(view, Qt::Key_F2);
    EXPECT_EQ(PlainTextOf(Text()), "Rain hard.");
    EXPECT_EQ(QtClipboardScope::Text(), "falls ");

    Text().SetSelection(SVRangeSpec(0, 4), false);
    QTest::keyClick(view, Qt::Key_F3);
    EXPECT_EQ(PlainTextOf(Text()), "Rain hard.");
    EXPECT_EQ(QtClipboardScope::Text(), "Rain");

    Text().SetSelection(SVRangeSpec(10, 10), false);
    QTest::keyClick(view, Qt::Key_F4);
    // The copied word lands apart from the sentence before it.
    EXPECT_EQ(PlainTextOf(Text()), "Rain hard. Rain");
    // Text another program put there is pasted as it is.
    QGuiApplication::clipboard()->setText(QStringLiteral(" Wind"));
    QTest::keyClick(view, Qt::Key_F4);
    EXPECT_EQ(PlainTextOf(Text()), "Rain hard. Rain Wind");
}

// A window action with a shortcut fires only when the pane declined the key.
TEST_F(SCGalleyTextViewKeysTest, AWindowShortcutFiresOnlyWhenThePaneDeclines)
{
    Show(kKeysScene);
    int fired = 0;
    QAction action(window.get());
    action.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    window->addAction(&action);
    QObject::connect(&action, &QAction::triggered, [&fired] { ++fired; });
    ClickShortcut(view, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(fired, 1);
}

// A key handler that throws leaves the program running: the writer hears a beep, and the next
// key works.
TEST_F(SCGalleyTextViewKeysTest, AThrowingKeyHandlerOnlyBeeps)
{
    Show({{"A", "|"}});
    auto factory = std::make_unique<RecordingKeyFactory>();
    factory->throwing = true;
    RecordingKeyFactory* keys = factory.get();
    view->GetDisplayPane()->SetKeyHandlerFactory(std::move(factory));
    QTest::keyClick(view, Qt::Key_X);
    EXPECT_GE(liaison->beeps, 1);
    keys->throwing = false;
    QTest::keyClick(view, Qt::Key_Y);
    EXPECT_EQ(script->Dump(), "A|y");
}

// The composition of an input method stays out of the text; its commit is one insertion, undone
// in one step, and a commit that spells a key's name is text.
TEST_F(SCGalleyTextViewKeysTest, InputMethodCompositionsCommitOnce)
{
    Show({{"A", "Hello |"}});
    const std::string before = script->Dump(true);
    const std::size_t steps = undo.manager.GetUndoCount();
    for (const char* preedit : {"w", "wo", "wor"}) {
        QInputMethodEvent compose(QString::fromUtf8(preedit), {});
        QApplication::sendEvent(view, &compose);
        EXPECT_EQ(script->Dump(true), before);
        EXPECT_EQ(view->GetPreeditText(), QString::fromUtf8(preedit));
    }
    QInputMethodEvent commit;
    commit.setCommitString("Tab");
    QApplication::sendEvent(view, &commit);
    EXPECT_EQ(script->Dump(true), "A|Hello Tab|");
    EXPECT_TRUE(view->GetPreeditText().isEmpty());
    EXPECT_EQ(undo.manager.GetUndoCount(), steps + 1);
    undo.manager.Undo();
    EXPECT_EQ(script->Dump(true), before);
}

// Composed text goes in as it was composed: no space after its punctuation, no change of case
// (the clean-up of dictated phrases is for dictation alone).
TEST_F(SCGalleyTextViewKeysTest, ACommitIsInsertedAsComposed)
{
    Show({{"P", "(|"}});
    for (const char* composed : {"NASA.", "\u3002\u300D"}) {
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8(composed));
        QApplication::sendEvent(view, &commit);
    }
    EXPECT_EQ(script->Dump(), "P|(NASA.\u3002\u300D");
}

// A commit that replaces characters before the caret replaces just those, clamped to the text.
TEST_F(SCGalleyTextViewKeysTest, ACommitReplacesItsRangeClampedToTheText)
{
    Show({{"A", "ab|"}});
    QInputMethodEvent commit;
    commit.setCommitString("X", -1, 1);
    QApplication::sendEvent(view, &commit);
    EXPECT_EQ(script->Dump(), "A|aX");
    QInputMethodEvent beyond;
    beyond.setCommitString("Y", -50, 2);
    QApplication::sendEvent(view, &beyond);
    EXPECT_EQ(script->Dump(), "A|Y");
}

// The input method reads the caret's paragraph, the caret and anchor in it and the selection.
TEST_F(SCGalleyTextViewKeysTest, InputMethodQueriesAnswerTheCaretParagraph)
{
    Show({{"SH", "INT. HOUSE - DAY"}, {"A", "He |waves| here."}});
    EXPECT_TRUE(view->inputMethodQuery(Qt::ImEnabled).toBool());
    EXPECT_EQ(view->inputMethodQuery(Qt::ImSurroundingText).toString(), "He waves here.");
    EXPECT_EQ(view->inputMethodQuery(Qt::ImAnchorPosition).toInt(), 3);
    EXPECT_EQ(view->inputMethodQuery(Qt::ImCursorPosition).toInt(), 8);
    EXPECT_EQ(view->inputMethodQuery(Qt::ImCurrentSelection).toString(), "waves");
    const QRectF caret = view->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    EXPECT_GT(caret.height(), 0);
    EXPECT_TRUE(view->rect().contains(caret.toRect().topLeft()));
}

// Return after a cue opens an empty dialogue paragraph: the caret stands, and is drawn, at the
// dialogue's indent, where the first letter typed then goes, at the end of the script as in its
// middle, never at the cue's indent.
TEST_F(SCGalleyTextViewKeysTest, TheCaretOfANewEmptyParagraphStandsAtItsElementsIndent)
{
    const auto caret = [this] { return Text().GetCaretRect(sv::textinterface::range::SELECTION_START_POSITION); };
    for (const bool atEnd : {true, false}) {
        SCOPED_TRACE(atEnd ? "at the end of the script" : "in the middle of the script");
        std::vector<ScriptRow> rows{{"A", "He waves."}, {"C", "JOHN|"}};
        if (!atEnd)
            rows.push_back({"A", "Later."});
        Show(rows);
        const int cue = caret().x;
        QTest::keyClick(view, Qt::Key_Return);
        const SVGenericRect<int> empty = caret();
        // The caret blinks: some picture shows it, as a dark column at its place.
        const bool drawn = QTest::qWaitFor([&] {
            const QImage shown = view->grab().toImage();
            const double ratio = shown.width() / double(view->width());
            for (int y = empty.y + 2; y < empty.y + empty.height - 2; ++y)
                if (qGray(shown.pixel(int(empty.x * ratio), int(y * ratio))) < 100)
                    return true;
            return false;
        }, 3000);
        QTest::keyClicks(view, "H");
        const int start = Text().GetRange(sv::textinterface::range::SELECTION).start - 1;
        EXPECT_EQ(empty.x, Text().GetCaretRect(SVPositionSpec(start)).x) << "the cue's caret was at " << cue;
        EXPECT_LT(empty.x, cue);
        EXPECT_TRUE(drawn);
        EXPECT_EQ(script->Dump(), atEnd ? "A|He waves. / C|JOHN / D|H" : "A|He waves. / C|JOHN / D|H / A|Later.");
    }
}
