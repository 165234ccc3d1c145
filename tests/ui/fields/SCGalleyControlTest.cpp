#include "ui/fields/SCGalleyControl.h"

#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/runtime/ManualPeriodicActionFactory.h"

#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/SVMessage.h"
#include "core/services/notify/SVMessageHandler.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/plotwall/SVItem.h"
#include "ui/fields/SCCocoaGalleyTextEdit.h"
#include "ui/fields/SCItemControlHost.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr char kTitle[] = "Title";
constexpr int kTitleControl = 7;

// The item box: the window the controls sit in, recording what they tell it.
class TestHost : public QWidget, public SCItemControlHost {
public:
    ~TestHost() override { qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly)); }
    void controlBeganEditing(int controlID) override { events.push_back("began " + std::to_string(controlID)); }
    void controlEndedEditing(QWidget*, bool tabEnter, bool backtab) override
    {
        events.push_back(std::string("ended") + (tabEnter ? " tab" : "") + (backtab ? " backtab" : ""));
    }
    void prepareUndoForItemControl(QWidget*, SVUndoable* undoable) override
    {
        events.push_back("undo");
        undoables.push_back(undoable);
    }
    std::vector<std::string> events;
    std::vector<SVUndoable*> undoables;
};

class Activity : public SVMessageHandler {
public:
    std::vector<std::string> GetMessageNames() const override { return {SCGalleyControl::kWritingActivity}; }
    void HandleMessage(const SVMessage& message) override { infos.push_back(message.GetInfo()); }
    std::vector<std::string> infos;
};

class SCGalleyControlTest : public GalleyEngineFixture {
protected:
    SCGalleyControlTest()
    {
        value->SetValue(std::make_shared<SVGalleyText>(nullptr, 0, nullptr, true, true));
        value->GetValue()->SetText("Beat one", sv::textinterface::range::DOCUMENT, false, false);
        SVItemControlSpec spec;
        spec.placeholder = "Title";
        spec.editControlID = kTitleControl;
        item->SetControlSpec(kTitle, spec);
        host.resize(300, 200);
        host.show();
        host.activateWindow();
        (void)QTest::qWaitForWindowActive(&host);
    }
    SCGalleyControl* Make(const std::string& key = kTitle)
    {
        return SCGalleyControl::Create(&host, SVGenericRect<int>(10, 10, 200, 40), key, value, item, &host);
    }
    void Edit()
    {
        item->SetEditing(true);
        item->SetSelected(true);
    }
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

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
    EXPECT_NE(Make(), nullptr);
}

TEST_F(SCGalleyControlTest, AValueOfAnotherTypeGetsNoControl)
{
    const auto other = std::make_shared<SVAttributeValue<std::string>>();
    EXPECT_EQ(SCGalleyControl::Create(&host, SVGenericRect<int>(0, 0, 100, 20), kTitle, other, item, &host), nullptr);
}

// The control takes the focus only while its item is edited and selected; until then clicks go
// through it to the item box.
TEST_F(SCGalleyControlTest, TheControlTakesTheFocusOnlyWhileItsItemIsEdited)
{
    SCGalleyControl* control = Make();
    control->show();
    EXPECT_TRUE(control->testAttribute(Qt::WA_TransparentForMouseEvents));
    control->setFocus();
    Settle();
    EXPECT_FALSE(control->hasFocus());
    EXPECT_TRUE(host.events.empty());
    item->SetEditing(true);
    control->setFocus();
    Settle();
    EXPECT_FALSE(control->hasFocus()) << "not selected";
    Edit();
    control->setFocus();
    Settle();
    EXPECT_TRUE(control->hasFocus());
    EXPECT_FALSE(control->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(host.events, std::vector<std::string>{"began 7"});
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
    QTest::keyClicks(control, "A ");
    EXPECT_EQ(value->GetValue()->GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0), "A Beat one");
    EXPECT_EQ(host.undoables.back(), value->GetValue().get());
    host.events.clear();
    QTest::keyClick(control, Qt::Key_Tab);
    QTest::keyClick(control, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(host.events, (std::vector<std::string>{"ended tab", "ended backtab"}));
    EXPECT_EQ(value->GetValue()->GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0), "A Beat one");
    host.events.clear();
    control->clearFocus();
    Settle();
    EXPECT_FALSE(item->IsLayoutValid());
    EXPECT_EQ(host.events, std::vector<std::string>{"ended"});
    ASSERT_EQ(activity.infos.size(), 1u);
    EXPECT_NE(activity.infos[0].find(item->GetID().ToString()), std::string::npos);
    EXPECT_EQ(activity.infos[0].substr(activity.infos[0].rfind(' ') + 1), "10");
}

// A scale factor that is no positive number counts as 1.0; 0.5 doubles the page's width.
TEST_F(SCGalleyControlTest, AScaleFactorThatIsNoPositiveNumberCountsAsOne)
{
    for (double factor : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SVItemControlSpec spec = *item->GetControlSpec(kTitle);
        spec.scaleFactor = factor;
        item->SetControlSpec(kTitle, spec);
        SCGalleyControl* control = Make();
        EXPECT_EQ(control->scaleFactor(), 1.0) << factor;
        EXPECT_EQ(control->galleyTextEdit()->GetZoomScale(), 1000) << factor;
        delete control;
    }
    SVItemControlSpec spec = *item->GetControlSpec(kTitle);
    spec.scaleFactor = 0.5;
    item->SetControlSpec(kTitle, spec);
    SCGalleyControl* control = Make();
    EXPECT_EQ(control->galleyTextEdit()->GetZoomScale(), 500);
    EXPECT_EQ(value->GetValue()->GetPageRect().width, 400);
}

TEST_F(SCGalleyControlTest, ThePlaceholderIsTranslucentAgainstTheItemColour)
{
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
    SCGalleyControl* control = Make();
    control->show();
    Edit();
    control->setFocus();
    Settle();
    ASSERT_TRUE(control->hasFocus());
    control->galleyTextEdit()->SelectRange(SVRangeSpec(4), false);
    control->setStyle(402);
    QTest::keyClicks(control, "x");
    SVGalleyText& text = *value->GetValue();
    EXPECT_EQ(text.GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0), "Beatx one");
    EXPECT_TRUE(text.GetFontDesc(SVRangeSpec(4, 5)).GetStyle() & 1);
    EXPECT_FALSE(text.GetFontDesc(SVRangeSpec(0, 4)).GetStyle() & 1);
}

// The no-colour text colour gives black; a segment tag that names no alignment changes nothing.
TEST_F(SCGalleyControlTest, NoColourIsBlackAndAnUnknownAlignmentTagChangesNothing)
{
    SCGalleyControl* control = Make();
    SVGalleyText& text = *value->GetValue();
    control->galleyTextEdit()->SelectRange(SVRangeSpec(0, 4), false);
    control->setTextColor(SVColor(0xFFFF, 0, 0));
    control->setColor("None");
    EXPECT_EQ(text.GetFontDesc(SVRangeSpec(0, 4)).GetTextColor(), SVColor::Black());
    const int before = text.GetParagraphDesc(sv::textinterface::range::SELECTION).GetAlignment();
    control->changeAlignment(416);
    EXPECT_EQ(text.GetParagraphDesc(sv::textinterface::range::SELECTION).GetAlignment(), before);
    control->changeAlignment(413);
    EXPECT_EQ(text.GetParagraphDesc(sv::textinterface::range::SELECTION).GetAlignment(), 1);
}
