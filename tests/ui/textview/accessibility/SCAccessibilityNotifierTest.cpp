// What the text view tells a screen reader as the writer types and moves, with the script view's
// own words, recorded by a notifier that keeps the announcements.
#include "ui/textview/accessibility/TextViewAccessibilityFixture.h"

#include "core/kernel/SVUUID.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "model/DualDialogueBuilder.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "support/scoped/SVScopedPreferences.h"
#include "ui/textview/accessibility/SCAccessibilityNotifier.h"
#include "ui/textview/accessibility/SCReaderRunningPreference.h"

#include <QAccessible>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SCAccessibilityNotifierTest : public TextViewAccessibilityFixture {
protected:
    // Drops the recorded text sizes and keeps the words in the order spoken, for tests that
    // compare a whole sequence.
    std::vector<std::string> Words() const
    {
        std::vector<std::string> words;
        for (const RecordingAccessibilityNotifier::Spoken& spoken : notifier->spoken)
            words.push_back(spoken.words);
        return words;
    }
    // Settles after each press, so that work the key has queued runs before the next key or check.
    void Key(Qt::Key key)
    {
        QTest::keyClick(view, key);
        Settle();
    }
    SVSPParagraphDataMgr& Runs() const { return *Text().GetScriptParagraphDataMgr(); }
};

// Backspace speaks the character before the caret while it is still there, and only while a
// screen reader runs; a typed key is spoken either way.
TEST_F(SCAccessibilityNotifierTest, BackspaceSpeaksTheCharacterBeforeItGoesAndTypedKeysAlwaysSpeak)
{
    Show({{"A", "Hello there."}});
    const int size = Text().GetTextSize();
    // The caret stands after "Hello", so Backspace takes the "o".
    Select(5, 5);
    Key(Qt::Key_Backspace);
    ASSERT_EQ(notifier->spoken.size(), 1u);
    EXPECT_EQ(notifier->spoken[0].words, "o");
    // The size noted at the moment of speaking is still the old one, which proves the words came
    // before the deletion.
    EXPECT_EQ(notifier->spoken[0].sizeThen, size);
    EXPECT_EQ(Text().GetTextSize(), size - 1);

    // The caret is now at 4, so the next Backspace removes an "l" without a word.
    notifier->readerRunning = false;
    notifier->spoken.clear();
    Key(Qt::Key_Backspace);
    EXPECT_TRUE(notifier->spoken.empty());
    QTest::keyClicks(view, "x");
    Settle();
    EXPECT_EQ(Words(), std::vector<std::string>{"x"});
}

// From caret 4, between "l" and "o", Right passes "o" to reach 5, Left passes it again back to 4,
// and the second Left passes "l" to reach 3.
TEST_F(SCAccessibilityNotifierTest, MovingOverACharacterSpeaksTheCharacterPassed)
{
    Show({{"A", "Hello there."}});
    Select(4, 4);
    Key(Qt::Key_Right);
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    EXPECT_EQ(Words(), (std::vector<std::string>{"o", "o", "l"}));
}

TEST_F(SCAccessibilityNotifierTest, AnImagePassedOrDeletedIsSpokenAsImage)
{
    Show({{"A", "See this picture."}});
    ASSERT_NE(Text().InsertEmbeddedRef(SVEmbeddedImage(SVUUID::Generate(), {60, 40}), SVPositionSpec(4), false), nullptr);
    Settle();
    // "See " fills offsets 0 to 3, so the image is the character at 4 and Delete removes it and
    // not the "t" after it.
    Select(4, 4);
    Key(Qt::Key_Delete);
    ASSERT_FALSE(notifier->spoken.empty());
    EXPECT_EQ(notifier->spoken.front().words, "Image");
}

// Reading line by line names the element on a paragraph's first line only, and again in the
// next paragraph.
TEST_F(SCAccessibilityNotifierTest, TheElementIsNamedOnAParagraphsFirstLineOnly)
{
    Show({{"S", "EXT. PARKING LOT - NIGHT"}, {"A", kWrappingAction}, {"C", "JOHN"}});
    // Ranges are half-open: the heading's end is the action's first offset, so asking for the
    // paragraph there gives the action.
    const SVGenericRange<int> action = Text().GetParagraphRange(Text().GetParagraphRange(0).end);
    std::vector<int> lineStarts;
    // Each line's end is the next line's start, so the walk collects the start of every line in
    // the action.
    for (int at = action.start; at < action.end; at = Text().GetLineRange(at).end)
        lineStarts.push_back(at);
    // With a single line the check of the later lines would pass without looking at anything.
    ASSERT_GE(lineStarts.size(), 2u);
    Select(0, 0);
    // One press more than the action has lines. With three lines, the first press enters the
    // action from the heading, two more reach its last line, and the fourth lands on JOHN.
    for (std::size_t line = 0; line <= lineStarts.size(); ++line)
        Key(Qt::Key_Down);
    const std::vector<std::string> words = Words();
    ASSERT_EQ(words.size(), lineStarts.size() + 1);
    const SVGenericRange<int> first = Text().GetLineRange(lineStarts[0]);
    EXPECT_EQ(words[0], "Action Element " + Plain(first.start, first.end));
    for (std::size_t line = 1; line < lineStarts.size(); ++line)
        EXPECT_EQ(words[line].find("Element"), std::string::npos) << words[line];
    // A search with rfind from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(words.back().rfind("Character Element JOHN", 0), 0u) << words.back();
}

TEST_F(SCAccessibilityNotifierTest, ALineThatOpensADualDialogueIsReadAsDualDialogue)
{
    Show({{"A", "They talk."}, {"G", ""}, {"A", "Silence."}});
    const int at = dualtest::Embed(*script, 1, {{"C", "JOHN"}, {"D", "Hi."}}, {{"C", "MARY"}, {"D", "Yo."}});
    Settle();
    Select(at, at);
    notifier->ReadCurrentLine(*view->GetDisplayPane(), 0);
    ASSERT_EQ(notifier->spoken.size(), 1u);
    const std::string& words = notifier->spoken[0].words;
    EXPECT_EQ(words.rfind("Dual Dialogue ", 0), 0u) << words;
    // The marker is part of how the text holds a dual dialogue and must not reach the listener,
    // nor may an element name.
    EXPECT_EQ(words.find("[dd]"), std::string::npos) << words;
    EXPECT_EQ(words.find("Element"), std::string::npos) << words;
}

TEST_F(SCAccessibilityNotifierTest, AContinuedCueIsReadWithContinued)
{
    Show({{"C", "JOHN"}, {"D", "Wait."}, {"C", "JOHN"}, {"D", "Still here."}});
    // Steps over two paragraph ends: "JOHN" and its return take 0 to 4, "Wait." and its return 5
    // to 10, so the second cue starts at 11.
    const int second = Text().GetParagraphRange(Text().GetParagraphRange(Text().GetParagraphRange(0).end).end).start;
    static_cast<SVSPParagraphRun&>(Runs().NewParagraphRun(SVPositionSpec(second))).SetContinued(true);
    Text().GetMoreContinued()->SetDialogueTopText("(CONT'D)");
    Select(second, second);
    QAccessibleTextInterface* text = TextInterface();
    int start = 0;
    int end = 0;
    // The mark "(CONT'D)" is turned into the word Continued and follows the cue's own return after
    // a space.
    EXPECT_EQ(text->textAtOffset(second, QAccessible::LineBoundary, &start, &end).toStdString(), "JOHN\r Continued");
    // Any other text is read as written, without its accents.
    Text().GetMoreContinued()->SetDialogueTopText(" (SUITE D\u00C9J\u00C0)");
    // This mark brings its own leading space, and the answer still has just one.
    EXPECT_EQ(text->textAtOffset(second, QAccessible::LineBoundary, &start, &end).toStdString(), "JOHN\r (SUITE DEJA)");
    // The first cue carries no mark.
    Select(0, 0);
    EXPECT_EQ(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end).toStdString(), "JOHN\r");
}

// Crossing into a locked page's added page announces its label.
TEST_F(SCAccessibilityNotifierTest, CrossingIntoAnotherPageAnnouncesItsLockedLabel)
{
    std::vector<ScriptRow> rows;
    // Enough paragraphs to fill the second page, which the test then makes overflow.
    for (int paragraph = 0; paragraph < 120; ++paragraph)
        rows.push_back({"A", "A line of action, number " + std::to_string(paragraph) + "."});
    Show(rows);
    // Locking has to come before the text is added: the locked pages keep their labels, so the
    // overflow of page 2 becomes 2A and does not renumber what follows.
    Text().GetLockedPageMgr().LockPages();
    std::string added;
    for (int line = 0; line < 30; ++line)
        added += "An added line.\r";
    const int grown = Text().GetPageRange(1).start;
    // The range is empty, so the lines are inserted at the start of the second page and replace
    // nothing. Page indexes count from 0.
    Text().SetText(added, SVRangeSpec(grown, grown), false, false);
    // The page labels and ranges read below depend on the layout, so it is brought up to date
    // first.
    Text().Relayout(SVRangeSpec(0, Text().GetTextSize()));
    ASSERT_EQ(Text().GetPageLabel(2, 0), "2A");
    const int pageA = Text().GetPageRange(2).start;

    Select(pageA, pageA);
    // The second argument acts as the offset the caret came from. Two characters before the page
    // start lies on the page before, so the label is spoken; the next call comes from the same
    // page and leaves it out.
    notifier->ReadCurrentLine(*view->GetDisplayPane(), pageA - 2);
    notifier->ReadCurrentLine(*view->GetDisplayPane(), pageA);
    // Puts the caret on the last offset before page 2A, so that a single Right crosses over.
    // Selecting adds no words itself, which is why three are expected.
    Select(pageA - 1, pageA - 1);
    Key(Qt::Key_Right);
    const std::vector<std::string> words = Words();
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0].rfind("Page 2A Action Element ", 0), 0u) << words[0];
    EXPECT_EQ(words[1].find("Page"), std::string::npos) << words[1];
    EXPECT_EQ(words[2].rfind("Page 2A ", 0), 0u) << words[2];
}

} // namespace

namespace {

bool ReaderRunningPreference()
{
    bool running = false;
    SVPreferences().GetBool(sv::prefs::kAccessibilityIsRunning, running);
    return running;
}

} // namespace

TEST(SCReaderRunningPreferenceTest, TheNotifierKeepsTheScreenReaderPreferenceAtQtsAnswer)
{
    const SVScopedPreferences preferences;
    // Starts from the opposite of Qt's answer, so that a write by a notifier shows. From an equal
    // value neither check below could tell whether one had happened.
    SVPreferences().SetBool(sv::prefs::kAccessibilityIsRunning, !QAccessible::isActive());
    {
        // A notifier with its own predicate leaves the preference alone.
        const SCAccessibilityNotifier predicate([] { return true; });
        EXPECT_EQ(ReaderRunningPreference(), !QAccessible::isActive());
    }
    // Without a predicate the notifier brings the preference to Qt's answer as soon as it is
    // built.
    SCAccessibilityNotifier notifier;
    EXPECT_EQ(ReaderRunningPreference(), QAccessible::isActive());
    SCReaderRunningPreference keeper;
    // The callback is called directly with both values, so the result does not depend on whether a
    // screen reader runs on the machine.
    keeper.accessibilityActiveChanged(true);
    EXPECT_TRUE(ReaderRunningPreference());
    keeper.accessibilityActiveChanged(false);
    EXPECT_FALSE(ReaderRunningPreference());
}
