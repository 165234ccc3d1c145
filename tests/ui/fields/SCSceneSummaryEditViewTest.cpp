#include "ui/fields/SCSceneSummaryEditView.h"

#include "ui/QtClipboardScope.h"
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/spelling/SpellTestSupport.h"
#include "support/recording/SVRecordingLauncher.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/runtime/ManualPeriodicActionFactory.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/services/display/SVContextMenu.h"
#include "core/services/display/SVContextMenuImp.h"
#include "core/services/notify/SVMessage.h"
#include "core/services/notify/SVMessageHandler.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/languages/SVLanguageUtils.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/SVSPText.h"
#include "model/spelling/SVAutoSpellChecker.h"
#include "model/spelling/SVAutoSpellCheckerProvider.h"
#include "platform/display/SCClipboard.h"
#include "platform/locale/SCLanguageUtils.h"
#include "platform/views/SCThemeObserver.h"
#include "ui/fields/SCCocoaGalleyTextEdit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The context menus shown while it lives: it records the items of each and answers the item
// titled with the next choice (a dismissed menu when none is given).
class PickingMenus {
public:
    PickingMenus() { SVContextMenuFactory::GetInstance(std::make_unique<Factory>(*this)); }
    ~PickingMenus() { SVContextMenuFactory::Reset(); }
    PickingMenus(const PickingMenus&) = delete;
    PickingMenus& operator=(const PickingMenus&) = delete;

    // "Title" for an enabled item, "(Title)" for a disabled one.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> titles;
        for (const SVContextMenuItem::Ptr& item : shown)
            titles.push_back(item->IsEnabled() ? item->GetTitle().GetText() : "(" + item->GetTitle().GetText() + ")");
        return titles;
    }

    std::string choice;
    SVContextMenuItem::List shown;

private:
    class Menu : public SVContextMenuImp {
    public:
        explicit Menu(PickingMenus& owner) : mOwner(owner) {}
        std::int32_t ShowMenu(std::int32_t, const SVGenericPoint<int>&) override { return 0; }
        std::int32_t ShowMenu(const SVGenericPoint<int>&) override { return 0; }
        SVContextMenuItem Track(std::int32_t, const SVGenericPoint<int>& at, const SVContextMenuItem::List& items,
                                bool flag) override
        {
            return Track(at, items, flag);
        }
        SVContextMenuItem Track(const SVGenericPoint<int>&, const SVContextMenuItem::List& items, bool) override
        {
            mOwner.shown = items;
            for (const SVContextMenuItem::Ptr& item : items) {
                if (item->IsEnabled() && item->GetTitle().GetText() == mOwner.choice)
                    return *item;
            }
            return SVContextMenuItem();
        }
        std::vector<std::string> GetMenuStrings(std::int32_t) override { return {}; }

    private:
        PickingMenus& mOwner;
    };
    class Factory : public SVContextMenuFactory {
    public:
        explicit Factory(PickingMenus& owner) : mOwner(owner) {}
        std::unique_ptr<SVContextMenuImp> Create() override { return std::make_unique<Menu>(mOwner); }

    private:
        PickingMenus& mOwner;
    };
};

class EditMessages : public SVMessageHandler {
public:
    std::vector<std::string> GetMessageNames() const override
    {
        return {SVGalleyTextEdit::kEditModified, SVGalleyTextEdit::kEscapeKeyPressed};
    }
    void HandleMessage(const SVMessage& message) override { received.push_back(message.GetName()); }
    std::vector<std::string> received;
};

// Two summary views in an active window of their own, the first focused.
class SCSceneSummaryEditViewTest : public GalleyEngineFixture {
protected:
    SCSceneSummaryEditViewTest()
    {
        window = std::make_unique<QWidget>();
        window->resize(400, 200);
        first = new SCSceneSummaryEditView(window.get());
        first->setGeometry(0, 0, 400, 60);
        second = new SCSceneSummaryEditView(window.get());
        second->setGeometry(0, 100, 400, 60);
        for (SCSceneSummaryEditView* view : {first, second})
            view->galleyTextEdit()->Initialize(SVGenericRect<int>(), std::string(), true, false);
        for (const char* name : {SCSceneSummaryEditView::kTextBeginEditing, SCSceneSummaryEditView::kTextFinishedEditing})
            SVNotificationCenter::GetInstance().AddObserver(&observer, name);
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get());
        first->setFocus();
        Settle();
        first->galleyTextEdit()->AddHandler(&messages);
    }
    ~SCSceneSummaryEditViewTest() override
    {
        SVNotificationCenter::GetInstance().RemoveObserver(&observer, std::string());
        window.reset();
    }

    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    std::string TextOf(SCSceneSummaryEditView* view) const { return view->galleyTextEdit()->GetTextUTF8(); }
    std::vector<std::string> Notices() const
    {
        std::vector<std::string> names;
        for (const SVDelivery& delivery : log)
            names.push_back(delivery.name);
        return names;
    }

    ScopedManualPeriodicActionFactory timers;
    std::unique_ptr<QWidget> window;
    SCSceneSummaryEditView* first = nullptr;
    SCSceneSummaryEditView* second = nullptr;
    SVRecordingObserver::Log log;
    SVRecordingObserver observer{"notices", &log};
    EditMessages messages;
};

} // namespace

// Tab and Backtab move the focus between the fields; the field edits exactly while it has it,
// with the notices and the signal at its ends.
TEST_F(SCSceneSummaryEditViewTest, TabAndBacktabMoveBetweenFieldsAndEndTheEditing)
{
    ASSERT_TRUE(first->hasFocus());
    EXPECT_TRUE(first->galleyTextEdit()->IsEditing());
    int finished = 0;
    QObject::connect(first, &SCSceneSummaryEditView::editingFinished, [&] { ++finished; });
    log.clear();
    QTest::keyClick(first, Qt::Key_Tab);
    Settle();
    EXPECT_TRUE(second->hasFocus());
    EXPECT_FALSE(first->galleyTextEdit()->IsEditing());
    EXPECT_TRUE(second->galleyTextEdit()->IsEditing());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Notices(), (std::vector<std::string>{"Text finished editing", "Text begin editing"}));
    QTest::keyClick(second, Qt::Key_Backtab, Qt::ShiftModifier);
    Settle();
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(TextOf(first), "");
    EXPECT_EQ(TextOf(second), "");
}

// Keys type into the field, Backspace deletes, Escape is a message, a Control key types nothing,
// and a key that composed two characters is typed once.
TEST_F(SCSceneSummaryEditViewTest, KeysEditTheFieldAndAComposedKeyIsTypedOnce)
{
    QTest::keyClicks(first, "abc");
    QTest::keyClick(first, Qt::Key_Backspace);
    QTest::keyClick(first, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(TextOf(first), "ab");
    messages.received.clear();
    QKeyEvent composed(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("´a"));
    QApplication::sendEvent(first, &composed);
    EXPECT_EQ(TextOf(first), "ab´a");
    EXPECT_EQ(messages.received, std::vector<std::string>{SVGalleyTextEdit::kEditModified});
    QTest::keyClick(first, Qt::Key_Escape);
    EXPECT_EQ(messages.received.back(), SVGalleyTextEdit::kEscapeKeyPressed);
}

// Return goes to the field as the Enter key: a single-line field ignores it, a multi-line one
// starts a new line.
TEST_F(SCSceneSummaryEditViewTest, ASingleLineFieldIgnoresReturn)
{
    second->galleyTextEdit()->Initialize(SVGenericRect<int>(), std::string("one"), false, false);
    second->setFocus();
    Settle();
    QTest::keyClick(second, Qt::Key_End);
    QTest::keyClick(second, Qt::Key_Return);
    EXPECT_EQ(TextOf(second), "one");
    QTest::keyClicks(first, "a");
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(TextOf(first), "a\r");
}

// A composition changes nothing until its commit, which is typed once.
TEST_F(SCSceneSummaryEditViewTest, APreeditChangesNothingUntilTheCommit)
{
    QInputMethodEvent preedit(QStringLiteral("n"), {});
    QApplication::sendEvent(first, &preedit);
    QInputMethodEvent longer(QStringLiteral("ni"), {});
    QApplication::sendEvent(first, &longer);
    EXPECT_EQ(TextOf(first), "");
    EXPECT_EQ(first->preedit(), QStringLiteral("ni"));
    EXPECT_TRUE(messages.received.empty());
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("你"));
    QApplication::sendEvent(first, &commit);
    EXPECT_EQ(TextOf(first), "你");
    EXPECT_TRUE(first->preedit().isEmpty());
    EXPECT_EQ(messages.received, std::vector<std::string>{SVGalleyTextEdit::kEditModified});
}

// A commit replaces the text it names around the caret, kept inside the text.
TEST_F(SCSceneSummaryEditViewTest, ACommitReplacesTheTextItNames)
{
    QTest::keyClicks(first, "abc");
    QInputMethodEvent replace;
    replace.setCommitString(QStringLiteral("X"), -1, 1);
    QApplication::sendEvent(first, &replace);
    EXPECT_EQ(TextOf(first), "abX");
    QInputMethodEvent beyond;
    beyond.setCommitString(QStringLiteral("Y"), -10, 50);
    QApplication::sendEvent(first, &beyond);
    EXPECT_EQ(TextOf(first), "Y");
}

// Wheel deltas add up: three steps of 30 scroll nothing, the fourth scrolls once.
TEST_F(SCSceneSummaryEditViewTest, SmallWheelStepsAddUpToOneScroll)
{
    std::string lines;
    for (int i = 0; i < 40; ++i)
        lines += "line " + std::to_string(i) + "\n";
    first->galleyTextEdit()->SetText(lines);
    first->galleyTextEdit()->UpdateLayout(SVGenericRect<int>(), false);
    const SVGenericPoint<int> start = first->galleyTextEdit()->GetScrollPosition();
    auto wheel = [&] {
        QWheelEvent event(QPointF(10, 10), first->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -30), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(first, &event);
    };
    for (int i = 0; i < 3; ++i)
        wheel();
    EXPECT_EQ(first->galleyTextEdit()->GetScrollPosition(), start);
    wheel();
    EXPECT_NE(first->galleyTextEdit()->GetScrollPosition(), start);
}

// The editing commands: Cut and Copy need a selection; a click inside a link opens it.
TEST_F(SCSceneSummaryEditViewTest, CommandsValidateAndAClickOpensALink)
{
    first->galleyTextEdit()->SetText("see www.example.org now");
    first->galleyTextEdit()->UpdateLayout(SVGenericRect<int>(), false);
    EXPECT_FALSE(first->validateCommand(SCSceneSummaryEditView::kCutCommand));
    first->galleyTextEdit()->SelectRange(SVRangeSpec(0, 3), false);
    EXPECT_TRUE(first->validateCommand(SCSceneSummaryEditView::kCopyCommand));
    std::vector<std::string> opened;
    SVScopedRecordingLauncher launcher(opened);
    const SVGenericRect<int> caret = first->galleyTextEdit()->GetGalleyText()->GetCaretRect(SVPositionSpec(10));
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, QPoint(caret.x + 1, caret.y + caret.height / 2));
    Settle();
    EXPECT_EQ(opened, std::vector<std::string>{"http://www.example.org"});
}

// Validation asks the field's commands: Cut and Copy need a selection, Select All does not, an
// action the field has no command for is disabled.
TEST_F(SCSceneSummaryEditViewTest, MenuItemsAreValidatedByTheFieldsCommands)
{
    first->galleyTextEdit()->SetText("Hello world");
    for (const char* action : {"cut:", "copy:", "delete:"})
        EXPECT_FALSE(first->validateAction(action)) << action;
    EXPECT_TRUE(first->validateAction("selectAll:"));
    EXPECT_FALSE(first->validateAction("findNext:"));
    first->galleyTextEdit()->SelectRange(SVRangeSpec(0, 5), false);
    for (const char* action : {"cut:", "copy:", "delete:"})
        EXPECT_TRUE(first->validateAction(action)) << action;
}

// The context menu: a right click selects the word under it; Cut and Copy need a selection,
// Paste text on the clipboard; the chosen item runs through the system clipboard.
TEST_F(SCSceneSummaryEditViewTest, TheContextMenuCutsCopiesAndPastesThroughTheClipboard)
{
    QtClipboardScope clipboard;
    PickingMenus menus;
    SCCocoaGalleyTextEdit& field = *first->galleyTextEdit();
    field.SetText("Hello world");
    field.UpdateLayout(SVGenericRect<int>(), false);
    first->handleContextMenu(QPoint(10, 10));
    EXPECT_EQ(menus.Shown(), (std::vector<std::string>{"(Cut)", "(Copy)", "(Paste)"}));

    const SVGenericRect<int> world = field.GetGalleyText()->GetCaretRect(SVPositionSpec(8));
    const QPoint onWorld(world.x + 1, world.y + world.height / 2);
    menus.choice = "Copy";
    QContextMenuEvent click(QContextMenuEvent::Mouse, onWorld, first->mapToGlobal(onWorld));
    QApplication::sendEvent(first, &click);
    EXPECT_EQ(menus.Shown(), (std::vector<std::string>{"Cut", "Copy", "(Paste)"}));
    EXPECT_EQ(QtClipboardScope::Text(), QStringLiteral("world"));
    EXPECT_EQ(field.GetSelection().start, 6);
    EXPECT_EQ(field.GetSelection().end, 11);

    menus.choice = "Cut";
    field.SelectRange(SVRangeSpec(0, 6), false);
    first->handleContextMenu(QPoint(10, 10));
    EXPECT_EQ(TextOf(first), "world");
    EXPECT_EQ(QtClipboardScope::Text(), QStringLiteral("Hello "));

    menus.choice = "Paste";
    field.SelectRange(SVRangeSpec(5), false);
    first->handleContextMenu(QPoint(10, 10));
    EXPECT_EQ(menus.Shown(), (std::vector<std::string>{"(Cut)", "(Copy)", "Paste"}));
    // The smart paste puts a space between the words.
    EXPECT_EQ(TextOf(first), "world Hello ");
}

// A change of theme gives the field the theme's text and page colours.
TEST_F(SCSceneSummaryEditViewTest, TheFieldTakesTheColoursOfANewTheme)
{
    SVThemes& themes = *SVThemes::GetInstance();
    SVGalleyText* text = first->galleyTextEdit()->GetGalleyText();
    // From the day theme, whatever theme an earlier test left current.
    themes.SetCurrentTheme("Day Mode");
    SVNotificationCenter::GetInstance().PostNotification(SCThemeObserver::kThemeChanged);
    const SVColor dayText = themes.GetColor(text, "TextColor");
    themes.SetCurrentTheme("Night Mode");
    SVNotificationCenter::GetInstance().PostNotification(SCThemeObserver::kThemeChanged);
    const SVColor nightText = themes.GetColor(text, "TextColor");
    const SVColor nightPage = themes.GetColor(text, "PageColor");
    themes.SetCurrentTheme("Day Mode");
    EXPECT_NE(nightText, dayText);
    EXPECT_EQ(text->GetTextColor(), nightText);
    EXPECT_EQ(text->GetBackgroundColor(), nightPage);
    SVNotificationCenter::GetInstance().PostNotification(SCThemeObserver::kThemeChanged);
    EXPECT_EQ(text->GetTextColor(), dayText);
}

// While the keyboard types Chinese the composition is the input method's own: nothing is drawn
// over the caret, and the commit is typed once as usual.
TEST_F(SCSceneSummaryEditViewTest, AChineseKeyboardLeavesTheCompositionToTheInputMethod)
{
    SVLanguageUtils::GetInstance(std::make_unique<SCLanguageUtils>([] { return QLocale(QLocale::Chinese); }));
    QInputMethodEvent preedit(QStringLiteral("ni"), {});
    QApplication::sendEvent(first, &preedit);
    const QString shown = first->preedit();
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("你"));
    QApplication::sendEvent(first, &commit);
    SVLanguageUtils::Reset();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(TextOf(first), "你");
}

// The sentence-start capital (a setting the typing adjustment reads) is switched off for the one
// insertion right after a soft return (Shift+Return) and put back after it; a composed text at a
// sentence start gets its capital while the setting asks for it.
TEST_F(SCSceneSummaryEditViewTest, TheInsertionAfterASoftReturnTypesWithoutTheSentenceStartCapital)
{
    class SettingDuringEdits : public SVMessageHandler {
    public:
        std::vector<std::string> GetMessageNames() const override { return {SVGalleyTextEdit::kEditModified}; }
        void HandleMessage(const SVMessage&) override
        {
            seen.push_back(SVAppPrefs::GetInstance()->GetCapitalizeSentenceStarts());
        }
        std::vector<bool> seen;
    } setting;
    SVAppPrefs& prefs = *SVAppPrefs::GetInstance();
    const bool was = prefs.GetCapitalizeSentenceStarts();
    prefs.SetCapitalizeSentenceStarts(true);
    first->galleyTextEdit()->AddHandler(&setting);
    auto commit = [&](const char* text) {
        QInputMethodEvent event;
        event.setCommitString(QString::fromUtf8(text));
        QApplication::sendEvent(first, &event);
    };
    commit("one.");
    QTest::keyClick(first, Qt::Key_Return, Qt::ShiftModifier);
    commit("two");
    QTest::keyClick(first, Qt::Key_Return);
    QTest::keyClicks(first, "x");
    const bool after = prefs.GetCapitalizeSentenceStarts();
    first->galleyTextEdit()->RemoveHandler(&setting);
    prefs.SetCapitalizeSentenceStarts(was);
    EXPECT_EQ(setting.seen, (std::vector<bool>{true, true, false, true, true}));
    EXPECT_TRUE(after);
    EXPECT_EQ(TextOf(first), "One.\rtwo\rx");
}

// With a spelling provider the field is checked while it edits, with the script's words, and its
// marks go when the editing ends.
TEST_F(SCSceneSummaryEditViewTest, TheFieldChecksItsSpellingWhileItEdits)
{
    spelltest::UseHunspell();
    ScriptBuilder script(std::vector<ScriptRow>{{"A", "x"}});
    SVAutoSpellCheckerProvider provider;
    provider.Init(script.Text());
    auto* checked = new SCSceneSummaryEditView(window.get(), &provider);
    checked->setGeometry(0, 140, 400, 40);
    checked->show();
    SCCocoaGalleyTextEdit& field = *checked->galleyTextEdit();
    field.Initialize(SVGenericRect<int>(), std::string("Teh cat sat"), true, false);
    checked->setFocus();
    Settle();
    ASSERT_TRUE(field.IsEditing());
    ASSERT_NE(field.GetAutoSpellChecker(), nullptr);
    EXPECT_EQ(spelltest::Marks(*field.GetGalleyText(), 0, 11), "~~~........");
    field.SelectRange(SVRangeSpec(1), false);
    const SVContextMenuItem::List spelling = checked->getSpellCheckerContextMenuItems();
    ASSERT_FALSE(spelling.empty());
    const SVContextMenuItem::List menu = checked->getContextMenuItems();
    ASSERT_EQ(menu.size(), 3 + spelling.size());
    EXPECT_EQ(menu[3]->GetTitle().GetText(), spelling[0]->GetTitle().GetText());
    first->setFocus();
    Settle();
    EXPECT_EQ(field.GetAutoSpellChecker(), nullptr);
    EXPECT_EQ(spelltest::Marks(*field.GetGalleyText(), 0, 11), "...........");
    delete checked;
    SVAbstractSingleton<SVSpellCheckEngineImp>::Reset();
}

// A damaged scrap on the clipboard (another program's bytes) pastes nothing and stays inside the
// view: the paste is logged as failed instead of ending the program.
TEST_F(SCSceneSummaryEditViewTest, ADamagedScrapOnTheClipboardPastesNothing)
{
    QtClipboardScope clipboard;
    SCCocoaGalleyTextEdit& field = *first->galleyTextEdit();
    field.SetText("Rain.");
    field.SelectRange(SVRangeSpec(0, 4), false);
    first->executeCommand(SCSceneSummaryEditView::kCopyCommand);
    const QString scrapType = SCClipboard::ToMimeType(sv::pasteboard::kScrap);
    const QByteArray whole = QGuiApplication::clipboard()->mimeData()->data(scrapType);
    ASSERT_GT(whole.size(), 2);
    auto damaged = std::make_unique<QMimeData>();
    damaged->setData(scrapType, whole.left(whole.size() / 2));
    QGuiApplication::clipboard()->setMimeData(damaged.release());
    field.SelectRange(SVRangeSpec(5), false);
    EXPECT_NO_THROW(first->executeCommand(SCSceneSummaryEditView::kPasteCommand));
    EXPECT_EQ(TextOf(first), "Rain.");
}
