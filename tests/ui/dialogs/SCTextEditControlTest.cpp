// The bound text fields of board items, in a small item box, typed into with keys.
#include "ui/dialogs/SCTextEditControl.h"

#include "model/galleytext/GalleyEngineTestStartUp.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/boards/SVItem.h"
#include "ui/fields/SCItemControlHost.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr char kTitle[] = "Title";
// Goes into the spec as the edit control's ID and comes back through controlBeganEditing, so
// gaining the focus is recorded as "began 4".
constexpr int kTitleControl = 4;

// The item box: the window the fields sit in, recording what they tell it.
class TestHost : public QWidget, public SCItemControlHost {
public:
    void controlBeganEditing(int controlID) override { events.push_back("began " + std::to_string(controlID)); }
    void controlEndedEditing(QWidget*, bool tabEnter, bool backtab) override
    {
        // Packs both flags into one string: Return or Tab gives "ended tab", Shift+Tab gives
        // "ended backtab", and a plain loss of focus gives just "ended". The tests can then
        // compare the whole order of calls as a list of strings.
        events.push_back(std::string("ended") + (tabEnter ? " tab" : "") + (backtab ? " backtab" : ""));
    }
    void prepareUndoForItemControl(QWidget*, SVUndoable*) override { events.push_back("undo"); }
    std::vector<std::string> events;
};

class SCTextEditControlTest : public GalleyEngineFixture {
protected:
    // The spec must be on the item before a control is created, because Create looks the title up
    // by its name there. The window is shown and made active before a test asks for the focus,
    // since Qt gives keyboard focus only inside the active window. The second widget exists just
    // to take the focus away from a field.
    SCTextEditControlTest()
    {
        value->SetValue("The long night of the lighthouse keeper");
        SVItemControlSpec spec;
        spec.placeholder = "Title";
        spec.editControlID = kTitleControl;
        item->SetControlSpec(kTitle, spec);
        host.resize(320, 120);
        host.show();
        host.activateWindow();
        (void)QTest::qWaitForWindowActive(&host);
        other = new QWidget(&host);
        other->setFocusPolicy(Qt::StrongFocus);
        other->setGeometry(0, 90, 20, 20);
        other->show();
        // The preference belongs to one instance shared by the whole program, so the destructor
        // puts back what was found here.
        wasCapitalizing = SVAppPrefs::GetInstance()->GetCapitalizeSentenceStarts();
    }
    ~SCTextEditControlTest() override { SVAppPrefs::GetInstance()->SetCapitalizeSentenceStarts(wasCapitalizing); }

    template <class Control = SCTextEditControl>
    Control* Focused(int width = 280, bool shorten = false)
    {
        // The item is set to editing before setFocus, because a field whose item is not being
        // edited refuses the focus. The focus may arrive with a later event, hence the wait of up
        // to two seconds. The caller deletes the control returned.
        Control* control = Control::Create(&host, SVGenericRect<int>(10, 10, width, 30), kTitle, value, item, &host,
                                           shorten);
        control->show();
        item->SetEditing(true);
        item->SetSelected(true);
        control->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return control->hasFocus(); }, 2000));
        return control;
    }
    void LeaveField()
    {
        other->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return other->hasFocus(); }, 2000));
    }

    std::shared_ptr<SVAttributeValue<std::string>> value = std::make_shared<SVAttributeValue<std::string>>();
    std::shared_ptr<SVItem> item = std::make_shared<SVItem>(SVItemType{});
    TestHost host;
    QWidget* other = nullptr;
    bool wasCapitalizing = true;
};

TEST_F(SCTextEditControlTest, ReturnTabAndBacktabCommitWithTheirFlags)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* ended;
    } cases[] = {{Qt::Key_Return, {}, "ended tab"}, {Qt::Key_Tab, {}, "ended tab"}, {Qt::Key_Backtab, {}, "ended backtab"},
                 {Qt::Key_Tab, Qt::ShiftModifier, "ended backtab"}};
    for (const auto& c : cases) {
        // Set anew in each pass, since the pass before left "Beats" in the shared value.
        value->SetValue("Beat");
        SCTextEditControl* control = Focused();
        host.events.clear();
        // Puts the caret behind the last letter with nothing selected, so the typed "s" gives
        // "Beats" and does not replace "Beat".
        control->end(false);
        QTest::keyClicks(control, "s");
        QTest::keyClick(control, c.key, c.modifiers);
        EXPECT_EQ(value->GetValue(), "Beats") << c.ended;
        // The list was cleared after the focus came, so "began 4" is not in it. The undo step has
        // to be prepared before the end of editing is reported.
        EXPECT_EQ(host.events, (std::vector<std::string>{"undo", c.ended}));
        EXPECT_TRUE(control->isIdle());
        delete control;
    }
}

TEST_F(SCTextEditControlTest, AnUntouchedShortenedTitleWritesBackWholeAndRecordsNothing)
{
    const std::string full = value->GetValue();
    // At a width of 90 the long title does not fit, so with shortening on the field shows its
    // start and an ellipsis. The field's text and the stored value differ from here on, and
    // writing back the shown text would cut the title.
    SCTextEditControl* control = SCTextEditControl::Create(&host, SVGenericRect<int>(10, 10, 90, 30), kTitle, value,
                                                           item, &host, true);
    control->show();
    EXPECT_NE(control->text().toStdString(), full);
    EXPECT_TRUE(control->text().endsWith(QString::fromUtf8("…"))) << control->text().toStdString();
    // Applied while shortened: the full title stays and no step is prepared.
    control->applyValue();
    EXPECT_EQ(value->GetValue(), full);
    EXPECT_EQ(control->text().toStdString(), full);
    delete control;

    control = Focused<SCTextEditControl>(90, true);
    EXPECT_EQ(control->text().toStdString(), full) << "editing shows the whole title";
    LeaveField();
    EXPECT_EQ(value->GetValue(), full);
    // There is no "undo" between the two events: leaving the field with its text unchanged must
    // not prepare a step.
    EXPECT_EQ(host.events, (std::vector<std::string>{"began 4", "ended"}));
    EXPECT_TRUE(control->text().endsWith(QString::fromUtf8("…"))) << "idle again, shortened";
    delete control;
}

TEST_F(SCTextEditControlTest, ASaveStoresTheTitleBeingEditedButNotAStaticText)
{
    SCTextEditControl* control = Focused();
    control->selectAll();
    QTest::keyClicks(control, "Dawn");
    // The field still has the focus here, so neither Return nor a loss of focus has stored "Dawn";
    // the notification alone makes the control write its text.
    SVNotificationCenter::GetInstance().PostNotification("document will save");
    EXPECT_EQ(value->GetValue(), "Dawn");
    // Deleted before the second post, so only the static control is left to react to it.
    delete control;

    value->SetValue("Dusk");
    SCTextStaticControl* fixed = SCTextStaticControl::Create(&host, SVGenericRect<int>(10, 10, 200, 30), kTitle, value,
                                                             item, &host);
    fixed->setText("Typed");
    SVNotificationCenter::GetInstance().PostNotification("document will save");
    EXPECT_EQ(value->GetValue(), "Dusk");
    EXPECT_FALSE(fixed->isEditable());
    delete fixed;
}

TEST_F(SCTextEditControlTest, SentenceStartsAreCapitalisedWhileTyping)
{
    SVAppPrefs::GetInstance()->SetCapitalizeSentenceStarts(true);
    value->SetValue("");
    SCTextEditControl* control = Focused();
    // Two letters change: the first of the text and the one after a full stop and a space. The "s"
    // of "snow" follows its full stop directly, and the "x" follows two spaces but no full stop,
    // so both stay small.
    QTest::keyClicks(control, "rain. then.snow  x");
    EXPECT_EQ(control->text(), "Rain. Then.snow  x");
    QTest::keyClick(control, Qt::Key_Return);
    EXPECT_EQ(value->GetValue(), "Rain. Then.snow  x");
    delete control;

    SVAppPrefs::GetInstance()->SetCapitalizeSentenceStarts(false);
    value->SetValue("");
    control = Focused();
    QTest::keyClicks(control, "rain. then");
    EXPECT_EQ(control->text(), "rain. then");
    delete control;
}

TEST_F(SCTextEditControlTest, TheFieldTakesTheFocusOnlyWhileItsItemIsEditedAndDrawsItsText)
{
    SCTextEditControl* control = SCTextEditControl::Create(&host, SVGenericRect<int>(10, 10, 280, 30), kTitle, value,
                                                           item, &host);
    control->show();
    EXPECT_TRUE(control->testAttribute(Qt::WA_TransparentForMouseEvents));
    control->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(control->hasFocus());
    EXPECT_TRUE(host.events.empty());
    // The item has a spec for "Title" only, so Create has nothing to build a "Summary" field from
    // and returns null.
    EXPECT_EQ(SCTextEditControl::Create(&host, SVGenericRect<int>(0, 0, 10, 10), "Summary", value, item, &host),
              nullptr);

    const QImage image = control->grab().toImage();
    int ink = 0;
    // Counts the pixels darker than a grey of 100 out of 255. Asking for more than 100 of them
    // keeps a few dark specks from passing as a drawn title.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(ink, 100) << "the title is drawn";
    delete control;
}

} // namespace
