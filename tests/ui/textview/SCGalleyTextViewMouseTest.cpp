#include "ui/textview/TextViewFixture.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/LongScreenplay.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyTextScroller.h"
#include "model/runs/SVAltManager.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/adornments/SVParagraphAdornments.h"
#include "model/textpanes/SCGalleyTextPP.h"

#include <QCursor>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

class SCGalleyTextViewMouseTest : public TextViewFixture {
protected:
    SVGenericRange<int> Selection() const { return Text().GetRange(sv::textinterface::range::SELECTION); }
    // The view point in the middle of the character at the offset.
    QPoint PointAt(int offset) const
    {
        const SVGenericRect<int> r = Text().GetCharacterRect(1, 0, SVPositionSpec(offset));
        return {r.x + std::max(1, r.width / 2), r.y + r.height / 2};
    }
    void Press(const QPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          modifiers);
        QApplication::sendEvent(view, &press);
    }
    void Release(const QPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent release(QEvent::MouseButtonRelease, at, view->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            modifiers);
        QApplication::sendEvent(view, &release);
    }
    void Drag(const QPoint& at)
    {
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
    }
    void Wheel(QPoint pixels, QPoint angle)
    {
        const QPoint at(100, 100);
        QWheelEvent wheel(at, view->mapToGlobal(at), pixels, angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(view, &wheel);
    }
};

const std::vector<ScriptRow> kMouseScene{{"SH", "INT. HOUSE - DAY"}, {"A", "He waves. She runs to the door."}};

} // namespace

// A click without movement reaches the pane at its release: the caret stays until then.
TEST_F(SCGalleyTextViewMouseTest, AClickLandsAtItsRelease)
{
    Show(kMouseScene);
    const int target = script->ParagraphStart(1) + 4;
    const SVGenericRange<int> before = Selection();
    Press(PointAt(target));
    EXPECT_EQ(Selection().start, before.start);
    EXPECT_TRUE(view->IsMouseDownInView());
    Release(PointAt(target));
    EXPECT_FALSE(view->IsMouseDownInView());
    EXPECT_NEAR(Selection().start, target, 1);
    EXPECT_EQ(Selection().start, Selection().end);
}

// Two presses at one place within the double-click interval select the word; three the
// paragraph; Ctrl with a click the sentence.
TEST_F(SCGalleyTextViewMouseTest, DoubleTripleAndCtrlClicksSelectWordParagraphAndSentence)
{
    Show(kMouseScene);
    const int start = script->ParagraphStart(1);
    const QPoint at = PointAt(start + 11); // inside "She"
    Press(at);
    Release(at);
    Press(at);
    Release(at);
    EXPECT_EQ(Text().GetText(SVRangeSpec(Selection().start, Selection().end), 0, 0, 0, 0).substr(0, 3), "She");
    Press(at);
    Release(at);
    EXPECT_EQ(Selection().start, start);
    EXPECT_GE(Selection().end, start + 31);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    Press(at, Qt::ControlModifier);
    Release(at, Qt::ControlModifier);
    const std::string sentence = Text().GetText(SVRangeSpec(Selection().start, Selection().end), 0, 0, 0, 0);
    EXPECT_EQ(sentence.substr(0, 8), "She runs");
}

// A drag outside the selection selects; a drag that starts inside a selection starts a drag of
// the text instead and leaves the selection alone.
TEST_F(SCGalleyTextViewMouseTest, DraggingSelectsOrDragsTheSelection)
{
    Show(kMouseScene);
    const int start = script->ParagraphStart(1);
    Press(PointAt(start));
    Drag(PointAt(start + 5));
    Drag(PointAt(start + 8));
    Release(PointAt(start + 8));
    EXPECT_EQ(Selection().start, start);
    EXPECT_NEAR(Selection().end, start + 8, 1);
    const SVGenericRange<int> selected = Selection();
    ASSERT_GT(selected.end, selected.start + 4);
    Press(PointAt(start + 3));
    EXPECT_EQ(Selection().start, selected.start);
    EXPECT_EQ(Text().GetOffsetAtViewPoint({PointAt(start + 3).x(), PointAt(start + 3).y()}), start + 3);
    Drag(PointAt(start + 20));
    Release(PointAt(start + 20));
    EXPECT_EQ(view->drags.size(), 1u);
    EXPECT_EQ(Selection().start, selected.start);
    EXPECT_EQ(Selection().end, selected.end);
}

// Holding the mouse below the view during a selection drag selects and scrolls on the timer; the
// release stops it.
TEST_F(SCGalleyTextViewMouseTest, ADragPastTheBottomScrollsUntilTheRelease)
{
    LongScreenplay play;
    Attach(play.Builder().Script());
    Press(QPoint(300, 100));
    Drag(QPoint(300, 300));
    const QPoint below(300, view->height() + 40);
    QCursor::setPos(view->mapToGlobal(below));
    Drag(below);
    EXPECT_TRUE(view->IsDragSelectScrolling());
    const int top = play.Text().GetScrollPosition().y;
    EXPECT_TRUE(QTest::qWaitFor([&] { return play.Text().GetScrollPosition().y > top; }, 10000));
    Release(below);
    EXPECT_FALSE(view->IsDragSelectScrolling());
    EXPECT_GT(play.Text().GetRange(sv::textinterface::range::SELECTION).end,
              play.Text().GetRange(sv::textinterface::range::SELECTION).start);
    window.reset();
}

// Wheel steps scroll by whole steps of 120 (the rest kept), trackpad pixels scroll by themselves,
// and neither goes above the top or past the end.
TEST_F(SCGalleyTextViewMouseTest, TheWheelScrollsByStepsAndPixelsWithinTheText)
{
    LongScreenplay play;
    Attach(play.Builder().Script());
    SVSPText& text = play.Text();
    Wheel({}, {0, -60});
    EXPECT_EQ(text.GetScrollPosition().y, 0);
    Wheel({}, {0, -60});
    const int oneStep = text.GetScrollPosition().y;
    EXPECT_GT(oneStep, 0);
    EXPECT_TRUE(view->DidScroll());
    Wheel({0, -25}, {0, -120});
    EXPECT_EQ(text.GetScrollPosition().y, oneStep + 25);
    Wheel({0, 100000}, {0, 120});
    EXPECT_EQ(text.GetScrollPosition().y, 0);
    const int most = text.GetScroller()->GetMaxScroll().y;
    Wheel({0, -100000000}, {0, -120});
    EXPECT_EQ(text.GetScrollPosition().y, most);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !view->DidScroll(); }, 10000));
    window.reset();
}

// A press whose release never reaches the view leaves no key dropped: focus out, a lost grab,
// or a key with no button held ends it.
TEST_F(SCGalleyTextViewMouseTest, AStuckPressEndsOnFocusOutUngrabOrAKeyWithNoButton)
{
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        Show({{"A", "|"}});
        Press(QPoint(200, 60));
        ASSERT_TRUE(view->IsMouseDownInView());
        if (way == 0) {
            QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(view, &out);
            view->setFocus();
        } else if (way == 1) {
            QEvent ungrab(QEvent::UngrabMouse);
            QApplication::sendEvent(view, &ungrab);
        }
        QTest::keyClick(view, Qt::Key_Z);
        EXPECT_FALSE(view->IsMouseDownInView());
        EXPECT_EQ(script->Dump(), "A|z");
    }
}

// A tip over a drawn marker names it: the alternates box of a dialogue line with versions (the
// caret elsewhere) and, the caret in the line, each of its buttons; over the text itself no tip.
TEST_F(SCGalleyTextViewMouseTest, TipsNameTheMarkerUnderThePointer)
{
    Show({{"C", "JOHN"}, {"D", "It is raining."}, {"A", "He leaves."}});
    SVAppPrefs& prefs = *SVAppPrefs::GetInstance();
    const bool wasShown = prefs.GetShowAlts();
    prefs.SetShowAlts(true);
    const int line = script->ParagraphStart(1);
    std::vector<std::int32_t> ids;
    for (const char* words : {"It pours.", "It drizzles."}) {
        auto version = std::make_shared<SVGalleyText>();
        version->InsertString(words, SVRangeSpec(0, 0));
        ids.push_back(Text().GetAltManager().AddAlt(version));
    }
    SVSPParagraphDataMgr& runs = *Text().GetScriptParagraphDataMgr();
    SVSPParagraphRun* run = runs.FindRun(SVPositionSpec(line));
    if (!run)
        run = &runs.SetRunData(SVSPParagraphRun(), line);
    run->SwapAltIds(ids);
    run->SetCurrentAltIndex(1);

    const auto tipAt = [this](const QPoint& at) {
        QHelpEvent help(QEvent::ToolTip, at, view->mapToGlobal(at));
        QApplication::sendEvent(view, &help);
        return help.isAccepted() ? QToolTip::text().toStdString() : std::string();
    };
    for (const int caret : {1, line + 3}) {
        Text().SetSelection(SVRangeSpec(caret, caret), false);
        view->InvalidateAll();
        Settle();
        const std::vector<SVSPParagraphRunAdornments::Area> areas =
            SVSPParagraphRunAdornments::GetAdornmentRects(*run, Text(), std::nullopt, true);
        ASSERT_FALSE(areas.empty()) << caret;
        for (const SVSPParagraphRunAdornments::Area& area : areas) {
            const QPoint centre(area.rect.x + area.rect.width / 2, area.rect.y + area.rect.height / 2);
            EXPECT_EQ(tipAt(centre), SVSPParagraphRunAdornments::GetAdornmentToolTip(area.kind))
                << caret << " " << int(area.kind);
        }
    }
    EXPECT_EQ(tipAt(PointAt(line + 3)), "");
    QToolTip::hideText();
    prefs.SetShowAlts(wasShown);
}
