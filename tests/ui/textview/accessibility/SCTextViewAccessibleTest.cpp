// The text view as a screen reader reads it, through the interface Qt hands out for the view.
#include "ui/textview/accessibility/TextViewAccessibilityFixture.h"

#include "core/services/display/SVDisplayMode.h"
#include "core/services/display/SVDisplayModeMgr.h"
#include "model/DualDialogueBuilder.h"

#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SCTextViewAccessibleTest : public TextViewAccessibilityFixture {
protected:
    void SetUp() override
    {
        // Short paragraphs stand between two that wrap, so that line ends and paragraph ends fall
        // in different places.
        Show({{"S", "EXT. PARKING LOT - NIGHT"}, {"A", kWrappingAction}, {"C", "JOHN"}, {"D", "Over here."}, {"A", kWrappingAction}});
    }
    // An answer from the text interface: a half-open range and its text. The offsets start at -1,
    // which is also what a query with no answer must leave in them.
    struct Unit {
        int start = -1;
        int end = -1;
        std::string text;
    };
    Unit At(int offset, QAccessible::TextBoundaryType boundary) const
    {
        Unit unit;
        unit.text = TextInterface()->textAtOffset(offset, boundary, &unit.start, &unit.end).toStdString();
        return unit;
    }
    // Asks for the unit that follows the one holding the offset, so from a line's start it gives
    // the next line.
    Unit After(int offset, QAccessible::TextBoundaryType boundary) const
    {
        Unit unit;
        unit.text = TextInterface()->textAfterOffset(offset, boundary, &unit.start, &unit.end).toStdString();
        return unit;
    }
    // Asks for the unit that ends where the one holding the offset starts.
    Unit Before(int offset, QAccessible::TextBoundaryType boundary) const
    {
        Unit unit;
        unit.text = TextInterface()->textBeforeOffset(offset, boundary, &unit.start, &unit.end).toStdString();
        return unit;
    }
};

TEST_F(SCTextViewAccessibleTest, TheViewIsAReadOnlyNamedTextAreaWithoutAnEditableTextInterface)
{
    QAccessibleInterface* accessible = Accessible();
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), "Script Area");
    EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(), "Scrivora text view.");
    ASSERT_NE(accessible->textInterface(), nullptr);
    // The role is that of an editable text, but without this interface a client can read and
    // select and has no way to change the text.
    EXPECT_EQ(accessible->editableTextInterface(), nullptr);
    EXPECT_TRUE(accessible->state().selectableText);
    EXPECT_EQ(TextInterface()->characterCount(), Text().GetTextSize());
}

// Every line is found by the offset asked about, wherever the caret is, and the lines walked one
// after another cover the text exactly, each the engine's line.
TEST_F(SCTextViewAccessibleTest, LinesAreAnsweredForTheOffsetAskedAboutAndTileTheText)
{
    Select(0, 0);
    const int size = Text().GetTextSize();
    int lines = 0;
    for (int offset = 0; offset < size;) {
        const Unit line = At(offset, QAccessible::LineBoundary);
        const SVGenericRange<int> engine = Text().GetLineRange(offset);
        // The offset is the end of the line before, so an equal start means no gap and no overlap.
        ASSERT_EQ(line.start, offset);
        ASSERT_EQ(line.end, engine.end) << offset;
        // An empty line range would leave the offset where it is and the loop would never end, so
        // the test stops here.
        ASSERT_GT(line.end, line.start);
        EXPECT_EQ(line.text, Plain(line.start, line.end));
        // Any offset inside the line answers the same line; the next one follows it.
        EXPECT_EQ(At((line.start + line.end) / 2, QAccessible::LineBoundary).start, line.start);
        const Unit next = After(line.start, QAccessible::LineBoundary);
        // The last line has no next line to compare, and in the same way the first has none before
        // it.
        if (line.end < size) {
            EXPECT_EQ(next.start, line.end);
        }
        if (line.start > 0) {
            EXPECT_EQ(Before(line.start, QAccessible::LineBoundary).end, line.start);
        }
        offset = line.end;
        ++lines;
    }
    EXPECT_GT(lines, 6); // the long paragraphs wrap
    // The caret is still at 0: asking about other lines must not move it.
    EXPECT_EQ(Selection().start, 0);
}

TEST_F(SCTextViewAccessibleTest, CharactersWordsAndParagraphsAreTheTextsOwn)
{
    const int action = Text().GetParagraphRange(0).end;
    // The action holds a space, "r" and "a" at its offsets 3, 4 and 5, so the character queries
    // from offset 4 must give "r", then the space before it and the "a" after it.
    const Unit character = At(action + 4, QAccessible::CharBoundary);
    EXPECT_EQ(character.start, action + 4);
    EXPECT_EQ(character.end, action + 5);
    EXPECT_EQ(character.text, "r");
    const Unit word = At(action + 5, QAccessible::WordBoundary);
    const SVGenericRange<int> engineWord = Text().GetWordRange(action + 5);
    EXPECT_EQ(word.start, engineWord.start);
    EXPECT_EQ(word.end, engineWord.end);
    // An offset well inside the paragraph still answers with the whole of it, across its wrapped
    // lines.
    const Unit paragraph = At(action + 30, QAccessible::ParagraphBoundary);
    EXPECT_EQ(paragraph.start, action);
    EXPECT_EQ(paragraph.end, Text().GetParagraphRange(action).end);
    EXPECT_EQ(Before(action + 4, QAccessible::CharBoundary).text, " ");
    EXPECT_EQ(Before(action + 4, QAccessible::CharBoundary).start, action + 3);
    EXPECT_EQ(After(action + 4, QAccessible::CharBoundary).text, "a");
}

// Ranges and offsets from another process are clamped or refused, never read past the text.
TEST_F(SCTextViewAccessibleTest, QueriesOutsideTheTextAreClampedOrAnswerNothing)
{
    QAccessibleTextInterface* text = TextInterface();
    const int size = Text().GetTextSize();
    // A start of -50 is raised to 0, and below an end past the text is lowered to its size.
    EXPECT_EQ(text->text(-50, 6).toStdString(), Plain(0, 6));
    EXPECT_EQ(text->text(size - 3, size + 900).toStdString(), Plain(size - 3, size));
    // Ends given in the wrong order are swapped, so 9 and 4 read the characters from 4 to 9.
    EXPECT_EQ(text->text(9, 4).toStdString(), Plain(4, 9));
    EXPECT_TRUE(text->text(size + 1, size + 9).isEmpty());
    // The size itself is left out because it is a valid offset, the caret's place after the last
    // character. One more is already outside and gets no text and no range.
    for (const int offset : {-7, -1, size + 1, size + 400}) {
        for (const auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::LineBoundary,
                                    QAccessible::ParagraphBoundary, QAccessible::SentenceBoundary}) {
            const Unit at = At(offset, boundary);
            EXPECT_TRUE(at.text.empty()) << offset;
            EXPECT_EQ(at.start, -1);
            EXPECT_TRUE(After(offset, boundary).text.empty());
            EXPECT_TRUE(Before(offset, boundary).text.empty());
        }
        EXPECT_TRUE(text->characterRect(offset).isNull()) << offset;
    }
    // The last line, at the text's end.
    EXPECT_EQ(At(size, QAccessible::LineBoundary).end, size);
    // The end of the text belongs to the last line, so nothing follows it.
    EXPECT_TRUE(After(size, QAccessible::LineBoundary).text.empty());
    // Both ends are clamped, which selects the whole text and does not refuse the call.
    text->setSelection(0, -20, size + 20);
    EXPECT_EQ(Selection().start, 0);
    EXPECT_EQ(Selection().end, size);
    text->setCursorPosition(size + 5);
    EXPECT_EQ(Selection().start, size);
    EXPECT_EQ(text->cursorPosition(), size);
    // The point lies above and to the left of the view, and -1 is the answer where there is no
    // text.
    EXPECT_EQ(text->offsetAtPoint(view->mapToGlobal(QPoint(-40, -40))), -1);
}

// A character's screen rectangle leads back to the character, and is the engine's rectangle of it
// moved to the screen.
TEST_F(SCTextViewAccessibleTest, CharacterRectanglesAndOffsetsAtPointsAreScreenRoundTrips)
{
    QAccessibleTextInterface* text = TextInterface();
    const int action = Text().GetParagraphRange(0).end;
    // Covers the heading, the first character of the action, two places further into it and, with
    // the last offset, the "H" of JOHN in the paragraph after it.
    for (const int offset : {0, 5, action, action + 17, action + 60, Text().GetParagraphRange(action).end + 2}) {
        const QRect rect = text->characterRect(offset);
        ASSERT_FALSE(rect.isEmpty()) << offset;
        const SVGenericRect<int> engine = Text().GetTextRect(SVRangeSpec(offset, offset + 1), true, true);
        // The engine's rectangle is in the view's coordinates, while a screen reader works with
        // the screen's.
        EXPECT_EQ(rect.topLeft(), view->mapToGlobal(QPoint(engine.x, engine.y))) << offset;
        EXPECT_EQ(rect.width(), engine.width);
        // The centre is used because a point on an edge could belong to the neighbouring
        // character.
        EXPECT_EQ(text->offsetAtPoint(rect.center()), offset) << offset;
    }
    // At the corner both kinds of coordinates would be equal, and a missing conversion would go
    // unnoticed above.
    EXPECT_NE(view->mapToGlobal(QPoint(0, 0)), QPoint(0, 0)); // the window is not at the corner
}

TEST_F(SCTextViewAccessibleTest, AWholeParagraphIsFramedAsItIsAndAnyOtherRangeOneCharacterLonger)
{
    // RangeRect is not part of Qt's interfaces, so the test needs the concrete class.
    auto* accessible = static_cast<SCTextViewAccessible*>(Accessible());
    const SVGenericRange<int> heading = Text().GetParagraphRange(0);
    const auto screen = [this](int start, int end) {
        const SVGenericRect<int> r = Text().GetTextRect(SVRangeSpec(start, end), true, true);
        return QRect(view->mapToGlobal(QPoint(r.x, r.y)), QSize(r.width, r.height));
    };
    EXPECT_EQ(accessible->RangeRect(heading.start, heading.end), screen(heading.start, heading.end));
    // Part of a paragraph is framed with one more character: 2 to 6 gives the frame of 2 to 7.
    EXPECT_EQ(accessible->RangeRect(2, 6), screen(2, 7));
    const int size = Text().GetTextSize();
    // At the end of the text there is no further character to take in, so the range stays as it
    // is.
    EXPECT_EQ(accessible->RangeRect(size - 2, size), screen(size - 2, size));
}

TEST_F(SCTextViewAccessibleTest, TheViewAndItsCharactersHaveNoFrameWhileItScrollsOrInFocusMode)
{
    ASSERT_FALSE(Accessible()->rect().isEmpty());
    ASSERT_FALSE(TextInterface()->characterRect(3).isEmpty());
    {
        SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>());
        // A mode that does nothing except report the distraction-free ID, by which it is also
        // removed below.
        class FocusMode : public SVDisplayMode {
        public:
            FocusMode() : SVDisplayMode({{"Nothing", [] {}}}, {}) {}
            int GetID() const override { return kDistractionFree; }
            void SaveState() override {}
        };
        // Adding the mode is enough to make both frames null; no further call switches it on.
        SVDisplayModeMgr::GetInstance()->AddDisplayMode(std::make_shared<FocusMode>());
        EXPECT_TRUE(Accessible()->rect().isNull());
        EXPECT_TRUE(TextInterface()->characterRect(3).isNull());
        SVDisplayModeMgr::GetInstance()->RemoveDisplayMode(SVDisplayMode::kDistractionFree);
    }
    // The frame must be back once the mode is gone, or the null frames after the wheel could be
    // left over from it and prove nothing about scrolling.
    ASSERT_FALSE(Accessible()->rect().isEmpty());
    QWheelEvent wheel(QPointF(100, 100), view->mapToGlobal(QPointF(100, 100)), QPoint(0, -120), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // The event is handled before sendEvent returns, and Settle is not called, so the checks see
    // the view just as the scroll left it.
    QApplication::sendEvent(view, &wheel);
    ASSERT_TRUE(view->DidScroll());
    EXPECT_TRUE(Accessible()->rect().isNull());
    EXPECT_TRUE(TextInterface()->characterRect(3).isNull());
}

// A fixture without the SetUp above, so that the test shows a script of its own and not those five
// rows.
class SCTextViewAccessibleDualDialogueTest : public TextViewAccessibilityFixture {};

TEST_F(SCTextViewAccessibleDualDialogueTest, TheDualDialogueMarkerIsNeverRead)
{
    Show({{"A", "They talk."}, {"G", ""}, {"A", "Silence."}});
    const int at = dualtest::Embed(*script, 1, {{"C", "JOHN"}, {"D", "Hi."}}, {{"C", "MARY"}, {"D", "Yo."}});
    // Two offsets are enough to bring in the cues of both sides, so the text read can be longer
    // than the range asked for.
    const std::string read = TextInterface()->text(at, at + 2).toStdString();
    EXPECT_EQ(read.find("[dd]"), std::string::npos) << read;
    EXPECT_NE(read.find("JOHN"), std::string::npos) << read;
    EXPECT_NE(read.find("MARY"), std::string::npos) << read;
}

} // namespace
