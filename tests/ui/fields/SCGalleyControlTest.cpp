/*
 * Tests a text control that sits in an item's box and edits the text held by one of the item's
 * attributes. The fixture supplies the three parts a control is created from: an item, a value
 * holding "Beat one", and a host window that records what it is told. Focus drives the editing:
 * gaining it begins the editing and tells the host, and losing it applies the value. The item
 * therefore has to be in editing before the control is given the focus, and pending events have to
 * be processed before a test reads the outcome.
 */
#include "ui/fields/SCGalleyControl.h"

#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/SVShortcutClick.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "ui/QtClipboardScope.h"
#include "support/runtime/ManualPeriodicActionFactory.h"

#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/SVMessage.h"
#include "core/services/notify/SVMessageHandler.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "core/graphics/SVGraphics.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "core/text/formats/SVFontDesc.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/boards/SVListItemValues.h"
#include "model/scrap/SVSPScrapText.h"
#include "ui/fields/SCCocoaGalleyTextEdit.h"
#include "ui/fields/SCItemControlHost.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <memory>
#include <string>
#include <vector>

namespace {

// The attribute the fixture gives a control spec to; Create returns null for a key without one.
constexpr char kTitle[] = "Title";
// Not 0, because 0 is what a control answers once its item is gone.
constexpr int kTitleControl = 7;

// The item box: the window the controls sit in, recording what they tell it.
class TestHost : public QWidget, public SCItemControlHost {
public:
    // Deletes the controls while the host's records and its SCItemControlHost part still exist.
    // Left to the QWidget destructor, they would go after both, and a control that reported to its
    // host while being destroyed would call into a dead object.
    ~TestHost() override { qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly)); }
    void controlBeganEditing(int controlID) override { events.push_back("began " + std::to_string(controlID)); }
    void controlEndedEditing(QWidget*, bool tabEnter, bool backtab) override
    {
        // The key is part of the recorded string: "ended tab" and "ended backtab" for the keys,
        // plain "ended" when neither was pressed.
        events.push_back(std::string("ended") + (tabEnter ? " tab" : "") + (backtab ? " backtab" : ""));
    }
    void prepareUndoForItemControl(QWidget*, SVUndoable* undoable) override
    {
        events.push_back("undo");
        // Kept to compare identity with the edited text; the host does not own it.
        undoables.push_back(undoable);
    }
    std::vector<std::string> events;
    std::vector<SVUndoable*> undoables;
};

class Activity : public SVMessageHandler {
public:
    // Asks for the writing activity message alone, so the number of infos is the number of
    // writings reported.
    std::vector<std::string> GetMessageNames() const override { return {SCGalleyControl::kWritingActivity}; }
    void HandleMessage(const SVMessage& message) override { infos.push_back(message.GetInfo()); }
    std::vector<std::string> infos;
};

class SCGalleyControlTest : public GalleyEngineFixture {
protected:
    SCGalleyControlTest()
    {
        value->SetValue(std::make_shared<SVGalleyText>(nullptr, 0, nullptr, true, true));
        // The ranges in the tests count on these eight characters: 0 to 4 is "Beat", 0 to 5 takes
        // in the space, and 8 is the end.
        value->GetValue()->SetText("Beat one", sv::textinterface::range::DOCUMENT, false, false);
        SVItemControlSpec spec;
        spec.placeholder = "Title";
        spec.editControlID = kTitleControl;
        item->SetControlSpec(kTitle, spec);
        host.resize(300, 200);
        host.show();
        // Qt gives the keyboard focus only to a widget in the active window, so the host is
        // activated and waited for before a test calls setFocus.
        host.activateWindow();
        (void)QTest::qWaitForWindowActive(&host);
    }
    SCGalleyControl* Make(const std::string& key = kTitle)
    {
        // The host is passed twice, first as the Qt parent and last as the receiver of the editing
        // events. As the parent it owns the control, so a test need not delete it.
        return SCGalleyControl::Create(&host, SVGenericRect<int>(10, 10, 200, 40), key, value, item, &host);
    }
    // A shown control of an edited item, given the focus.
    SCGalleyControl* MakeFocused()
    {
        SCGalleyControl* control = Make();
        control->show();
        // Has to come before setFocus, since the control refuses the focus while its item is not
        // being edited.
        Edit();
        control->setFocus();
        Settle();
        return control;
    }
    void Edit()
    {
        item->SetEditing(true);
        item->SetSelected(true);
    }
    static void Settle()
    {
        // Several passes, so that work queued while the first events are handled gets its turn as
        // well.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // Members are destroyed in reverse order, so the host and its controls go first, then the item
    // and the value, and this factory last. Keep it ahead of them.
    ScopedManualPeriodicActionFactory timers;
    std::shared_ptr<SVAttributeValue<std::shared_ptr<SVGalleyText>>> value =
        std::make_shared<SVAttributeValue<std::shared_ptr<SVGalleyText>>>();
    std::shared_ptr<SVItem> item = std::make_shared<SVItem>(SVItemType{});
    TestHost host;
};

} // namespace

TEST_F(SCGalleyControlTest, AnItemWithoutAControlForTheAttributeGetsNone)
{
    EXPECT_EQ(Make("Summary"), nullptr);
    // The same call with the title's key succeeds, so the null above comes from the key alone.
    EXPECT_NE(Make(), nullptr);
}

TEST_F(SCGalleyControlTest, AValueOfAnotherTypeGetsNoControl)
{
    // The key has a spec and the item is the usual one; only the value's type, a plain string
    // instead of a galley text, is different.
    const auto other = std::make_shared<SVAttributeValue<std::string>>();
    EXPECT_EQ(SCGalleyControl::Create(&host, SVGenericRect<int>(0, 0, 100, 20), kTitle, other, item, &host), nullptr);
}

// The control takes the focus only while its item is edited (and selects an item that was not
// selected); until then clicks go through it to the item box.
TEST_F(SCGalleyControlTest, TheControlTakesTheFocusOnlyWhileItsItemIsEdited)
{
    SCGalleyControl* control = Make();
    control->show();
    EXPECT_TRUE(control->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The first attempt comes before the item is edited and must leave no trace, neither focus nor
    // an event at the host.
    control->setFocus();
    Settle();
    EXPECT_FALSE(control->hasFocus());
    EXPECT_TRUE(host.events.empty());
    item->SetEditing(true);
    control->setFocus();
    Settle();
    EXPECT_TRUE(control->hasFocus());
    // The test itself only set the item to editing, so the selection was made by the control on
    // gaining the focus.
    EXPECT_TRUE(item->IsSelected());
    EXPECT_FALSE(control->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The whole list is compared, so a second "began" or an early "undo" would fail as well.
    EXPECT_EQ(host.events, std::vector<std::string>{"began 7"});
}

// A beat's content (a script scrap) over its real list item: a list item, or the principal a
// proxy mirrors, that records "IsSelected" as false refuses the focus; selected, typing edits the
// scrap's own text.
TEST_F(SCGalleyControlTest, ABeatsContentIsEditedWhileItsListItemIsSelected)
{
    const auto beat = std::make_shared<SVListItem>(SVListItemType::Beat);
    const auto proxy = std::make_shared<SVListItem>(SVListItemType::Proxy);
    ASSERT_TRUE(proxy->SetPrincipal(beat));
    // The item is given the proxy, while the test changes "IsSelected" on the beat. The refusal
    // below therefore shows that the control looks through the proxy to its principal.
    item->SetListItem(proxy.get());
    const std::shared_ptr<SVValueBase> content = beat->GetAttribute(sv::attributes::Content);
    SVGalleyText* text = beat->FindAttribute(sv::attributes::Content)->GetValue()->GetText();
    // A copy of the title's spec is stored for "Content", without which Create would return no
    // control.
    SVItemControlSpec spec = *item->GetControlSpec(kTitle);
    item->SetControlSpec("Content", spec);
    SCGalleyControl* control =
        SCGalleyControl::Create(&host, SVGenericRect<int>(10, 10, 200, 40), "Content", content, item, &host);
    ASSERT_NE(control, nullptr);
    control->show();
    Edit();
    // Edit() has already set the item itself to editing and selected, so the false recorded on the
    // beat is the only thing left that can refuse the focus.
    beat->FindAttribute(sv::attributes::IsSelected)->SetValue(false);
    control->setFocus();
    Settle();
    EXPECT_FALSE(control->hasFocus());
    beat->FindAttribute(sv::attributes::IsSelected)->SetValue(true);
    control->setFocus();
    Settle();
    ASSERT_TRUE(control->hasFocus());
    QTest::keyClicks(control, "Go");
    EXPECT_EQ(text->GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0), "Go");
    struct Changes : SVObserver {
        void Notify(const SVNotification&) override { ++count; }
        int count = 0;
    } changes;
    // Added only after the typing and for this value alone, so the count covers the end of the
    // editing and nothing before it.
    SVNotificationCenter::GetInstance().AddObserver(&changes, kAttributeValueChangeNotification, content.get());
    control->clearFocus();
    Settle();
    // The centre was given the address of a local object, so the observer is removed before that
    // object goes out of scope.
    SVNotificationCenter::GetInstance().RemoveObserver(&changes, std::string());
    EXPECT_EQ(changes.count, 1) << "the end of the editing tells the value's delegate";
    // The item belongs to the fixture and outlives the local proxy, whose bare address it was
    // given, so the link is cut here.
    item->SetListItem(nullptr);
}

// Typing edits the item's own text in place; Tab and Backtab reach the host, not the text; losing
// the focus applies the value: the layout is made again and the writing is reported.
TEST_F(SCGalleyControlTest, TypingChangesTheModelTextAndTabReachesTheHost)
{
    SCGalleyControl* control = Make();
    control->show();
    Activity activity;
    control->galleyTextEdit()->AddHandler(&activity);
    Edit();
    control->setFocus();
    Settle();
    ASSERT_TRUE(control->hasFocus());
    // The caret of a new control is at 0, so the two characters land in front of "Beat one".
    QTest::keyClicks(control, "A ");
    EXPECT_EQ(value->GetValue()->GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0), "A Beat one");
    // The host is handed the item's own text as the thing to undo, not a copy, so the pointers are
    // equal.
    EXPECT_EQ(host.undoables.back(), value->GetValue().get());
    // Drops the "began" and "undo" entries of the typing, so that only the two keys are compared.
    host.events.clear();
    QTest::keyClick(control, Qt::Key_Tab);
    ClickShortcut(control, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(host.events, (std::vector<std::string>{"ended tab", "ended backtab"}));
    EXPECT_EQ(value->GetValue()->GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0), "A Beat one");
    host.events.clear();
    // The recording host does not move the focus on after a Tab, so the control still has it, and
    // losing it now adds one more, plain "ended".
    control->clearFocus();
    Settle();
    EXPECT_FALSE(item->IsLayoutValid());
    EXPECT_EQ(host.events, std::vector<std::string>{"ended"});
    ASSERT_EQ(activity.infos.size(), 1u);
    EXPECT_NE(activity.infos[0].find(item->GetID().ToString()), std::string::npos);
    // Takes the word after the last space of the info and compares it with 10, the number of
    // characters in "A Beat one".
    EXPECT_EQ(activity.infos[0].substr(activity.infos[0].rfind(' ') + 1), "10");
}

// A scale factor that is no positive number counts as 1.0; 0.5 doubles the page's width.
TEST_F(SCGalleyControlTest, AScaleFactorThatIsNoPositiveNumberCountsAsOne)
{
    // NaN compares false with everything, so a test for "0 or less" alone would let it through,
    // and infinity is positive and has to be refused separately.
    for (double factor : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SVItemControlSpec spec = *item->GetControlSpec(kTitle);
        spec.scaleFactor = factor;
        item->SetControlSpec(kTitle, spec);
        SCGalleyControl* control = Make();
        EXPECT_EQ(control->scaleFactor(), 1.0) << factor;
        // The zoom scale counts in thousandths: 1.0 gives 1000, and the 0.5 below gives 500.
        EXPECT_EQ(control->galleyTextEdit()->GetZoomScale(), 1000) << factor;
        // Deleted at once, so that the next factor is tried with no other control over the same
        // text.
        delete control;
    }
    SVItemControlSpec spec = *item->GetControlSpec(kTitle);
    spec.scaleFactor = 0.5;
    item->SetControlSpec(kTitle, spec);
    SCGalleyControl* control = Make();
    EXPECT_EQ(control->galleyTextEdit()->GetZoomScale(), 500);
    // The control is 200 wide and shows the page at half size, so the page has to be 200 / 0.5 =
    // 400 wide to fill it.
    EXPECT_EQ(value->GetValue()->GetPageRect().width, 400);
}

TEST_F(SCGalleyControlTest, ThePlaceholderIsTranslucentAgainstTheItemColour)
{
    // Colour components run up to 0xFFFF, so this is nearly black and calls for a white
    // placeholder. The white item below calls for a black one, with the same opacity of 0.247.
    item->SetColor(SVColor(0x1000, 0x1000, 0x1000));
    SCGalleyControl* dark = Make();
    EXPECT_EQ(dark->galleyTextEdit()->GetPlaceholderColor(), SVColor(SVColor(0xFFFF, 0xFFFF, 0xFFFF), 0.247f));
    item->SetColor(SVColor(0xFFFF, 0xFFFF, 0xFFFF));
    SCGalleyControl* light = Make();
    EXPECT_EQ(light->galleyTextEdit()->GetPlaceholderColor(), SVColor(SVColor::Black(), 0.247f));
}

// Bold at a caret: the text typed next is bold, the text before it is not.
TEST_F(SCGalleyControlTest, BoldAtACaretMakesTheNextTypedTextBold)
{
    SCGalleyControl* control = MakeFocused();
    ASSERT_TRUE(control->hasFocus());
    // A single number makes a caret, here right after "Beat", so there is no selected text the
    // style could be applied to.
    control->galleyTextEdit()->SelectRange(SVRangeSpec(4), false);
    control->setStyle(402);
    QTest::keyClicks(control, "x");
    SVGalleyText& text = *value->GetValue();
    EXPECT_EQ(text.GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0), "Beatx one");
    // The lowest bit of the style is bold. The typed "x" takes up 4 to 5, and 0 to 4 is the old
    // "Beat", which must stay as it was.
    EXPECT_TRUE(text.GetFontDesc(SVRangeSpec(4, 5)).GetStyle() & 1);
    EXPECT_FALSE(text.GetFontDesc(SVRangeSpec(0, 4)).GetStyle() & 1);
}

// The no-colour text colour gives black; a segment tag that names no alignment changes nothing.
TEST_F(SCGalleyControlTest, NoColourIsBlackAndAnUnknownAlignmentTagChangesNothing)
{
    SCGalleyControl* control = Make();
    SVGalleyText& text = *value->GetValue();
    control->galleyTextEdit()->SelectRange(SVRangeSpec(0, 4), false);
    // Red comes first, so that black afterwards is a real change and not the colour the text may
    // have had all along.
    control->setTextColor(SVColor(0xFFFF, 0, 0));
    control->setColor("None");
    EXPECT_EQ(text.GetFontDesc(SVRangeSpec(0, 4)).GetTextColor(), SVColor::Black());
    const int before = text.GetParagraphDesc(sv::textinterface::range::SELECTION).GetAlignment();
    control->changeAlignment(416);
    EXPECT_EQ(text.GetParagraphDesc(sv::textinterface::range::SELECTION).GetAlignment(), before);
    // The centring tag on the same selection does take effect, which shows that 416 was ignored
    // for its number and not for want of something to align.
    control->changeAlignment(413);
    EXPECT_EQ(text.GetParagraphDesc(sv::textinterface::range::SELECTION).GetAlignment(), 1);
}

// The item's active control puts back the selection the item saved when it is first drawn and
// saves its selection into the item at every drawing; drawing an unfocused control leaves the
// text's highlight and the printing flag as they were.
TEST_F(SCGalleyControlTest, TheActiveControlKeepsTheItemsSavedSelection)
{
    // The id and the selection are set before the control exists, because the saved selection is
    // put back at the first drawing only.
    item->SetActiveControlID(kTitleControl);
    item->SetSavedSelection(SVGenericRange<int>(2, 5));
    SCGalleyControl* control = Make();
    control->show();
    SVGalleyText& text = *value->GetValue();
    // Made active by hand, so that there is a highlight state the drawing of an unfocused control
    // could disturb.
    text.SetActive(true);
    // repaint() draws at once without waiting for the event loop, so the results can be read on
    // the next line.
    control->repaint();
    EXPECT_EQ(control->galleyTextEdit()->GetSelection(), SVGenericRange<int>(2, 5));
    EXPECT_TRUE(text.IsActive());
    EXPECT_FALSE(SVGraphics::GetPrintingFlag());
    // The second drawing saves 1 to 3 into the item; it does not put 2 to 5 back, as the restoring
    // happens only once.
    control->galleyTextEdit()->SelectRange(SVRangeSpec(1, 3), false);
    control->repaint();
    EXPECT_EQ(item->GetSavedSelection(), SVGenericRange<int>(1, 3));
    EXPECT_EQ(control->galleyTextEdit()->GetSelection(), SVGenericRange<int>(1, 3));
}

// A control that is not the item's active one leaves the item's saved selection alone.
TEST_F(SCGalleyControlTest, AnotherControlLeavesTheSavedSelectionAlone)
{
    // Any id other than the control's own will do; here it is 8 against 7.
    item->SetActiveControlID(kTitleControl + 1);
    item->SetSavedSelection(SVGenericRange<int>(2, 5));
    SCGalleyControl* control = Make();
    control->show();
    control->repaint();
    // Neither direction takes place: the control stays at its starting caret, and that caret is
    // not saved over the item's 2 to 5.
    EXPECT_EQ(control->galleyTextEdit()->GetSelection(), SVGenericRange<int>(0, 0));
    EXPECT_EQ(item->GetSavedSelection(), SVGenericRange<int>(2, 5));
}

// The context menu adds Insert Image to the editing items; Cut and Paste from it post "Plotwall
// Was Edited" before the text changes.
TEST_F(SCGalleyControlTest, TheContextMenuOffersInsertImageAndCutTellsTheBoardFirst)
{
    SCGalleyControl* control = Make();
    control->galleyTextEdit()->SelectRange(SVRangeSpec(0, 5), false);
    const SVContextMenuItem::List items = control->getContextMenuItems();
    std::vector<std::pair<std::string, int>> shown;
    for (const SVContextMenuItem::Ptr& entry : items)
        shown.emplace_back(entry->GetTitle().GetText(), entry->GetCommandID());
    // Title and command are compared in pairs and as a whole list, so an added, missing or
    // reordered entry fails too.
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, int>>{
                         {"Cut", 12}, {"Copy", 13}, {"Paste", 14}, {"None", 0}, {"Insert Image...", 5013}}));
    struct TextAtNotice : SVObserver {
        explicit TextAtNotice(SVGalleyText& watched) : text(watched) {}
        void Notify(const SVNotification&) override
        {
            // Reads the text at the moment the notice arrives. A notice posted after the cut would
            // record "one" instead of "Beat one".
            seen.push_back(text.GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0));
        }
        SVGalleyText& text;
        std::vector<std::string> seen;
    } notice(*value->GetValue());
    SVNotificationCenter::GetInstance().AddObserver(&notice, SCGalleyControl::kPlotwallWasEdited);
    control->executeCommand(SCSceneSummaryEditView::kCutCommand);
    SVNotificationCenter::GetInstance().RemoveObserver(&notice, std::string());
    EXPECT_EQ(notice.seen, std::vector<std::string>{"Beat one"});
    // The selection 0 to 5 included the space, so no blank is left in front of "one".
    EXPECT_EQ(value->GetValue()->GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0), "one");
}

// The custom colour panel starts from the selection's colour; a confirmed colour colours the
// text, a cancelled panel changes nothing.
TEST_F(SCGalleyControlTest, TheCustomColourPanelColoursTheSelection)
{
    class AnsweringColorMgr : public SVColorMenuMgr {
    public:
        explicit AnsweringColorMgr(std::optional<SVColor>& answer) : mAnswer(answer) {}
        bool GetCustomColorFromDialog(const SVColor&, SVColor& result) override
        {
            // An empty answer plays the cancelled panel: the result is left untouched and the
            // return value is false.
            if (mAnswer)
                result = *mAnswer;
            return mAnswer.has_value();
        }
        std::shared_ptr<SVContextMenuItem> CreateColorMenuItem(const std::string&, int, bool) override
        {
            return nullptr;
        }

    private:
        // A reference to the test's own variable, so changing the answer later also changes what
        // the factory already installed will give.
        std::optional<SVColor>& mAnswer;
    };
    class Factory : public SVColorMenuMgrFactory {
    public:
        explicit Factory(std::optional<SVColor>& answer) : mAnswer(answer) {}
        std::unique_ptr<SVColorMenuMgr> CreateColorMenuMgr() override
        {
            return std::make_unique<AnsweringColorMgr>(mAnswer);
        }

    private:
        std::optional<SVColor>& mAnswer;
    };
    std::optional<SVColor> answer;
    SVColorMenuMgrFactory::GetInstance(std::make_unique<Factory>(answer));
    SCGalleyControl* control = Make();
    SVGalleyText& text = *value->GetValue();
    control->galleyTextEdit()->SelectRange(SVRangeSpec(0, 4), false);
    const SVColor before = text.GetFontDesc(SVRangeSpec(0, 4)).GetTextColor();
    // The answer is still empty, so this is the cancelled panel, and the text must keep the colour
    // read just before.
    control->setCustomColor();
    EXPECT_EQ(text.GetFontDesc(SVRangeSpec(0, 4)).GetTextColor(), before);
    answer = SVColor(0x1234, 0x5678, 0x9ABC);
    control->setCustomColor();
    EXPECT_EQ(text.GetFontDesc(SVRangeSpec(0, 4)).GetTextColor(), *answer);
    // The same answer now colours the background; text and background have a command each.
    control->textCustomBackgroundColor();
    EXPECT_EQ(text.GetFontDesc(SVRangeSpec(0, 4)).GetBackgroundColor(), *answer);
    // The factory refers to a local variable of this test, so it has to be removed before the test
    // returns.
    SVColorMenuMgrFactory::Reset();
}

// The menu items of a focused control against its text: id, title, toolbar item → enabled,
// check mark (-1 when none is set) and title afterwards. An unfocused control enables no menu item.
TEST_F(SCGalleyControlTest, MenuItemsAreValidatedAgainstTheSelection)
{
    QtClipboardScope clipboard;
    SCGalleyControl* control = MakeFocused();
    ASSERT_TRUE(control->hasFocus());
    control->galleyTextEdit()->SelectRange(SVRangeSpec(0, 4), false);
    // Bold and centring are applied to the selection first, which is why rows 402 and 413 expect a
    // check mark while 403 and 412 expect none.
    control->setStyle(402);
    control->changeAlignment(413);
    // Read from the text rather than written as a number, so the two size rows hold whatever the
    // default font size is.
    const int size = static_cast<int>(value->GetValue()->GetFontDesc(SVRangeSpec(0, 4)).GetSize());
    struct Row {
        int id;
        std::string title;
        bool toolbar;
        bool enabled;
        int state;
        std::string titleAfter;
    };
    // The two rows with 50012 differ only in their titles, so the title tells which size is meant:
    // the selection's own size is checked, one more is not. The row 1102 starts without a title
    // and is given one by the validation.
    const std::vector<Row> rows{
        {402, "Bold", false, true, 1, "Bold"},
        {403, "Italic", false, true, 0, "Italic"},
        {413, "Align Center", false, true, 1, "Align Center"},
        {412, "Align Left", false, true, 0, "Align Left"},
        {50012, std::to_string(size), false, true, 1, std::to_string(size)},
        {50012, std::to_string(size + 1), false, true, 0, std::to_string(size + 1)},
        {1102, "", true, true, 0, "Show Invisibles"},
        {SCGalleyControl::kInsertImageCommand, "Insert Image...", false, true, -1, "Insert Image..."},
        {SCSceneSummaryEditView::kPasteCommand, "Paste", false, false, -1, "Paste"},
        {1464, "Highlight Selection", false, true, -1, "Highlight Selection"},
    };
    for (const Row& row : rows) {
        // Filled by Make and linked to the item it returns, so the test can read here what the
        // validation wrote into that item.
        std::shared_ptr<SVRecordingCommandUIObject> recorder;
        SVCommandUIObject item = SVRecordingCommandUIObject::Make(row.id, recorder, row.toolbar);
        recorder->title = row.title;
        EXPECT_EQ(control->ValidateUserInterfaceItem(item), row.enabled) << row.id << " " << row.title;
        // -1 stands for a state that was never set, as opposed to 0, a check mark that was
        // explicitly cleared.
        EXPECT_EQ(recorder->state.value_or(-1), row.state) << row.id << " " << row.title;
        EXPECT_EQ(recorder->title.value_or(""), row.titleAfter) << row.id;
    }
    // Filled only after the table, whose Paste row expects the command to be disabled; with text
    // to paste it becomes enabled.
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    EXPECT_TRUE(control->validateCommand(SCSceneSummaryEditView::kPasteCommand));
    control->clearFocus();
    Settle();
    // The table had this command enabled, so it is the loss of the focus that disables it.
    EXPECT_FALSE(control->validateCommand(SCGalleyControl::kInsertImageCommand));
}

// The item box places the caret: at the end, over a range (an unresolved one changes nothing) or
// at a point; the control's description answers its id, first focus and editability, with the
// fallbacks once the item is gone.
TEST_F(SCGalleyControlTest, TheItemBoxPlacesTheSelection)
{
    SCGalleyControl* control = Make();
    control->show();
    control->setSelectionToEnd();
    EXPECT_EQ(control->galleyTextEdit()->GetSelection(), SVGenericRange<int>(8, 8));
    control->setSelectionRange(SVGenericRange<int>(1, 3));
    // The unresolved range must leave the selection of the line before, 1 to 3, as it is.
    control->setSelectionRange(SVGenericRange<int>(0x7fffffff, 0));
    EXPECT_EQ(control->galleyTextEdit()->GetSelection(), SVGenericRange<int>(1, 3));
    // A point at the left edge of the first line puts the caret before the first character.
    control->setSelectionFromPoint(QPoint(0, 5));
    EXPECT_EQ(control->galleyTextEdit()->GetSelection(), SVGenericRange<int>(0, 0));
    EXPECT_EQ(control->editControlID(), kTitleControl);
    EXPECT_FALSE(control->wantsFirstFocus());
    // Letting go of the fixture's pointer is enough to end the item, as the control does not keep
    // it alive. From here on the control answers 0 for its id, still counts as editable and
    // refuses the focus.
    item.reset();
    EXPECT_EQ(control->editControlID(), 0);
    EXPECT_TRUE(control->isEditable());
    EXPECT_FALSE(control->acceptsFocus());
}
