// Dictation into the script view of a window with the program's spoken commands installed:
// what is said formats the script as it would be typed.
#include "ui/textview/accessibility/TextViewAccessibilityFixture.h"

#include "core/streams/objects/SVNameObject.h"
#include "core/text/languages/SVLanguageUtils.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/speech/SVSpeechToTextCommandFactory.h"
#include "platform/locale/SCLanguageUtils.h"
#include "ui/speech/dictation/SCSpeechToTextCommandFactory.h"

#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SCDictatedScriptViewTest : public TextViewAccessibilityFixture {
protected:
    // An English keyboard: the dictated words are fitted to the text before them.
    void Start(const std::vector<ScriptRow>& rows)
    {
        SVLanguageUtils::GetInstance(std::make_unique<SCLanguageUtils>([] { return QLocale(QLocale::English); }));
        Show(rows);
        Text().GetCuewiseLists().Names(SVCuewiseListIndex::kTimesOfDay) = {SVNameObject("DAY"), SVNameObject("NIGHT")};
        SCSpeechToTextCommandFactory::Install();
        // The end of the text, before its end mark if it has one.
        const int size = Text().GetTextSize();
        const int end = size > 0 && Text().GetCharacterAt(size - 1) == u'\r' ? size - 1 : size;
        Select(end, end);
    }
    // Said as the platform's dictation delivers it: the words growing, then the final phrase.
    void Say(const std::vector<std::string>& words)
    {
        std::string said;
        for (const std::string& word : words) {
            said += said.empty() ? word : " " + word;
            view->DictationInterim(said);
        }
        view->DictationFinal(said, true);
        Settle();
    }
    ~SCDictatedScriptViewTest() override
    {
        SVSpeechToTextCommandFactory::Reset();
        SVLanguageUtils::Reset();
    }
};

// Each utterance is said into an Action paragraph after "She waits.". A command is found among
// the words said before the last one; what follows it goes on as dictated text.
TEST_F(SCDictatedScriptViewTest, DictatedWordsFormatTheScript)
{
    struct Case {
        std::vector<std::string> words;
        std::string after;
    };
    for (const Case& c : std::vector<Case>{
             {{"Anna", "says", "hello"}, "A|She waits. / C|Anna / D|hello|"},
             {{"interior", "kitchen", "night", "return"}, "A|She waits. / SH|INT. KITCHEN - NIGHT  / A||"},
             {{"Anna", "says", "hi", "return"}, "A|She waits. / C|Anna / D|Hi / A||"},
             {{"the", "essays", "are", "due"}, "A|She waits. The essays are due|"},
             {{"exterior", "kitchen", "today", "return"}, "A|She waits. Exterior kitchen today return|"},
         }) {
        Start({{"A", "She waits."}});
        Say(c.words);
        EXPECT_EQ(script->Dump(true), c.after) << c.words.front() << " " << c.words.back();
    }
}

// A spoken "return" makes a new paragraph even while Shift is down on the keyboard (where a typed
// Return would break the line).
TEST_F(SCDictatedScriptViewTest, ASpokenReturnMakesAParagraphWhateverKeysAreHeld)
{
    Start({{"A", "She waits."}});
    QTest::keyPress(view, Qt::Key_Shift, Qt::ShiftModifier);
    Say({"interior", "kitchen", "night", "return"});
    QTest::keyRelease(view, Qt::Key_Shift, Qt::NoModifier);
    EXPECT_EQ(script->Dump(true), "A|She waits. / SH|INT. KITCHEN - NIGHT  / A||");
}

} // namespace
