// Dictation into the script view through its dictation sink: interim words standing in the text,
// the final phrase cleaned up, spoken commands that run instead of being typed.
#include "ui/textview/accessibility/TextViewAccessibilityFixture.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/services/commands/SVCommand.h"
#include "core/text/languages/SVLanguageUtils.h"
#include "model/speech/SVSpeechToTextCommandFactory.h"
#include "platform/locale/SCLanguageUtils.h"
#include "ui/textview/SCGalleyUtils.h"

#include <QLocale>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A vocabulary of two commands, "delete that" and "a" in any case, each of which deletes the words selected for it; every
// phrase asked about is kept with the text it had selected.
class DeletingCommandFactory : public SVSpeechToTextCommandFactory {
public:
    struct Asked {
        std::string phrase;
        std::string selected;
    };
    std::unique_ptr<SVCommandImp> MakeCommand(const std::string& phrase, SVScript&, SVDictationTarget&) override
    {
        const SVGenericRange<int> selected = text->GetRange(sv::textinterface::range::SELECTION);
        asked.push_back({phrase, text->GetText(SVRangeSpec(selected.start, selected.end), 0, 0, 0, 0)});
        const QString said = QString::fromStdString(phrase).toLower();
        if (said != QStringLiteral("delete that") && said != QStringLiteral("a"))
            return nullptr;
        class Delete : public SVCommandImp {
        public:
            explicit Delete(SVSPText* target) : mText(target) {}
            bool Execute() override
            {
                mText->SetText(std::string(), sv::textinterface::range::SELECTION, false, false);
                return true;
            }

        private:
            SVSPText* mText;
        };
        return std::make_unique<Delete>(text);
    }
    SVSPText* text = nullptr;
    std::vector<Asked> asked;
};

class SCGalleyTextViewDictationTest : public TextViewAccessibilityFixture {
protected:
    void Start(const std::string& action)
    {
        SVLanguageUtils::GetInstance(std::make_unique<SCLanguageUtils>([] { return QLocale(QLocale::English); }));
        Show({{"A", action}});
        auto made = std::make_unique<DeletingCommandFactory>();
        factory = made.get();
        factory->text = &Text();
        SVSpeechToTextCommandFactory::GetInstance(std::move(made));
        Select(End(), End());
    }
    // The end of the one paragraph's text, before its end mark if it has one.
    int End() const
    {
        const int size = Text().GetTextSize();
        return size > 0 && Text().GetCharacterAt(size - 1) == u'\r' ? size - 1 : size;
    }
    std::string Action() const { return Plain(0, End()); }
    std::vector<std::string> Asked() const
    {
        std::vector<std::string> phrases;
        for (const DeletingCommandFactory::Asked& one : factory->asked)
            phrases.push_back(one.phrase);
        return phrases;
    }
    ~SCGalleyTextViewDictationTest() override
    {
        SVSpeechToTextCommandFactory::Reset();
        SVLanguageUtils::Reset();
        if (const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance())
            prefs->SetUseSpeechCommands(true);
    }

    DeletingCommandFactory* factory = nullptr;
};

TEST_F(SCGalleyTextViewDictationTest, InterimWordsStandInTheTextAndTheFinalPhraseReplacesThemCleanedUp)
{
    Start("She said");
    view->DictationInterim("hello");
    EXPECT_EQ(Action(), "She saidHello");
    view->DictationInterim("hello there");
    EXPECT_EQ(Action(), "She saidHello there");
    ASSERT_TRUE(view->GetDictatedRange().has_value());
    view->DictationFinal("hello there.", true);
    EXPECT_EQ(Action(), "She said hello there. ");
    EXPECT_FALSE(view->GetDictatedRange().has_value());
    EXPECT_EQ(Selection().start, End());
}

// The spoken command runs on the words said for it and takes them out; the final text after it
// is not typed again, and its empty rest tries nothing.
TEST_F(SCGalleyTextViewDictationTest, ASpokenCommandRunsOnItsWordsAndWhatItTookIsNeverTyped)
{
    Start("Keep this.");
    view->DictationInterim("delete");
    view->DictationInterim("delete that");
    EXPECT_EQ(Action(), "Keep this.Delete that");
    view->DictationInterim("delete that now");
    EXPECT_EQ(Action(), "Keep this.");
    EXPECT_EQ(factory->asked.back().phrase, "Delete that");
    EXPECT_EQ(factory->asked.back().selected, "Delete that");
    EXPECT_FALSE(view->GetDictatedRange().has_value());
    // The final words after the command are tried with their last word, then typed.
    factory->asked.clear();
    view->DictationFinal("delete that now", true);
    EXPECT_EQ(Asked(), std::vector<std::string>{"now"});
    EXPECT_EQ(Action(), "Keep this. Now");
    EXPECT_EQ(Selection().start, Selection().end);
    // A later phrase is typed as usual.
    view->DictationFinal("done", true);
    EXPECT_EQ(Action(), "Keep this. Now done");
}

// A command that ends what was said leaves nothing to try or type.
TEST_F(SCGalleyTextViewDictationTest, AFinalTextThatEndsWithTheCommandTriesAndTypesNothing)
{
    Start("Keep this.");
    view->DictationInterim("delete that");
    view->DictationInterim("delete that x");
    ASSERT_EQ(Action(), "Keep this.");
    factory->asked.clear();
    view->DictationFinal("delete that", true);
    view->DictationFinal("", true);
    EXPECT_TRUE(Asked().empty());
    EXPECT_EQ(Action(), "Keep this.");
    EXPECT_EQ(Selection().start, Selection().end);
}

TEST_F(SCGalleyTextViewDictationTest, AfterACommandOnlyWhatFollowsItIsPlacedAndTriedWithItsLastWord)
{
    Start("Keep this.");
    view->DictationInterim("delete that");
    view->DictationInterim("delete that and");
    EXPECT_EQ(Action(), "Keep this.");
    view->DictationInterim("delete that and more");
    EXPECT_EQ(Action(), "Keep this.And more");
    factory->asked.clear();
    view->DictationFinal("delete that and more", true);
    EXPECT_EQ(Asked(), (std::vector<std::string>{"more", "and more"}));
    EXPECT_EQ(Action(), "Keep this. And more");
}

// A last sentence of one character is never a command, whatever the vocabulary says.
TEST_F(SCGalleyTextViewDictationTest, ALastSentenceOfOneCharacterIsTyped)
{
    Start("Keep this.");
    view->DictationInterim("delete that");
    view->DictationInterim("delete that a");
    ASSERT_EQ(Action(), "Keep this.");
    factory->asked.clear();
    view->DictationFinal("delete that a", true);
    EXPECT_TRUE(Asked().empty());
    EXPECT_EQ(Action(), "Keep this.a");
}

TEST_F(SCGalleyTextViewDictationTest, WithSpeechCommandsOffEveryPhraseIsTyped)
{
    Start("Keep this.");
    SVAppPrefs::GetInstance()->SetUseSpeechCommands(false);
    view->DictationInterim("delete that now");
    view->DictationFinal("delete that now", true);
    EXPECT_TRUE(Asked().empty());
    EXPECT_EQ(Action(), "Keep this. Delete that now");
}

// Only dictated text is cleaned up: the same words from elsewhere are typed as they are.
TEST_F(SCGalleyTextViewDictationTest, TextThatIsNotDictatedIsTypedAsItIs)
{
    Start("She said");
    view->DictationFinal("hello there.", false);
    EXPECT_EQ(Action(), "She saidhello there.");
}

// The dictated phrase fitted to the text before the caret, on an English keyboard; another
// keyboard, or a phrase the script font cannot show, leaves it as it is.
TEST_F(SCGalleyTextViewDictationTest, ADictatedPhraseFitsTheTextBeforeIt)
{
    struct Case {
        std::string before;
        std::string phrase;
        std::string adjusted;
    };
    for (const Case& c : std::vector<Case>{
             {"It ends.", "two words", " Two words"},
             {"It goes", "two words", " two words"},
             {"It goes, ", "Two words", "two words"},
             {"It goes", ". ", ". "},
             {"It goes", "x", "x"},
             {"It goes", "日本語", "日本語"},
         }) {
        script = std::make_unique<ScriptBuilder>(std::vector<ScriptRow>{{"A", c.before}});
        SVLanguageUtils::GetInstance(std::make_unique<SCLanguageUtils>([] { return QLocale(QLocale::English); }));
        Text().SetSelection(SVRangeSpec(End(), End()), false);
        std::string phrase = c.phrase;
        SCGalleyUtils::AdjustInsertedText(Text(), 3, -1, 0, phrase, false, true);
        EXPECT_EQ(phrase, c.adjusted) << c.before << " + " << c.phrase;
        std::string typed = c.phrase;
        SCGalleyUtils::AdjustInsertedText(Text(), 3, -1, 0, typed, false, false);
        EXPECT_EQ(typed, c.phrase);
        SVLanguageUtils::GetInstance(std::make_unique<SCLanguageUtils>([] { return QLocale(QLocale::Chinese); }));
        std::string other = c.phrase;
        SCGalleyUtils::AdjustInsertedText(Text(), 3, -1, 0, other, false, true);
        EXPECT_EQ(other, c.phrase);
    }
}

} // namespace
