/*
 * Runs the Hunspell engine on the installed English dictionary and thesaurus and compares its
 * answers with exact offsets, kinds and word lists. Each test makes its own engine from shared
 * settings that keep learned words in a temporary folder, so nothing learned passes from one test
 * to another. Ignored words are kept by document tag and live in the engine, while learned words
 * go through a file that a second engine reads back. The remaining tests cover guesses, synonyms
 * and which languages are offered for a set of folders.
 */
#include "model/spelling/SVHunspellSpellCheckEngine.h"

#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Debian's en_US dictionary and thesaurus (hunspell-en-us, mythes-en-us), the learned words in a
// folder of the test's own.
class SVHunspellSpellCheckEngineTest : public ::testing::Test {
protected:
    // Returns a fresh copy, so a test can change the folders before it makes an engine; the engine
    // takes its settings at construction.
    SVHunspellSpellCheckEngine::Settings Settings() const {
        SVHunspellSpellCheckEngine::Settings settings;
        settings.dictionaryFolders = {"/usr/share/hunspell"};
        settings.thesaurusFolders = {"/usr/share/mythes"};
        settings.userDictionary = folder.File("Spelling/User Dictionary.svdct");
        return settings;
    }

    // Reads the file anew at each call, and gives an empty string when there is no file yet.
    std::string ReadLearned() const {
        std::ifstream file(folder.File("Spelling/User Dictionary.svdct"));
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // A member of the fixture, so it outlives the engines, which are locals of the test bodies.
    SVTempFolder folder;
};

// The three flags stay false because these tests check plain strings, where no word is split into
// pieces.
SVSpellResult Finding(SVSpellProblemKind kind, int start, int end) { return {kind, start, end, false, false, false}; }

} // namespace

TEST_F(SVHunspellSpellCheckEngineTest, TheRealDictionaryIsThere) {
    SVHunspellSpellCheckEngine engine(Settings());
    // Both checks name the package to install, so a machine without the files fails here with a
    // clear cause and not just with odd findings in the tests below.
    ASSERT_TRUE(engine.IsAvailable()) << "hunspell-en-us is missing: scripts/bootstrap installs it";
    ASSERT_TRUE(engine.HasThesaurus()) << "mythes-en-us is missing: scripts/bootstrap installs it";
}

TEST_F(SVHunspellSpellCheckEngineTest, CheckStringPlacesEachFindingOnItsWord) {
    SVHunspellSpellCheckEngine engine(Settings());
    struct Case {
        std::string text;
        std::vector<SVSpellResult> expected;
    };
    const Case cases[] = {
        {"Teh cat sat", {Finding(kSpellMisspelled, 0, 3)}},
        {"  Teh cat sat.", {Finding(kSpellMisspelled, 2, 5)}},
        {"(Helloq)", {Finding(kSpellMisspelled, 1, 7)}},
        {"(Hello)", {}},
        {"I saw the the dog.", {Finding(kSpellRepeatedWord, 10, 13)}},
        {"I saw The the dog", {Finding(kSpellRepeatedWord, 10, 13)}},
        {"I saw the. the dog", {Finding(kSpellCapitalization, 11, 14)}},
        {"the dog ran. then it sat! it did. ",
         {Finding(kSpellCapitalization, 0, 3), Finding(kSpellCapitalization, 13, 17), Finding(kSpellCapitalization, 26, 28)}},
        // Offsets are UTF-16 units of the text as given: an accent made of a combining mark, an
        // em dash and a character outside the basic plane all stay where they are.
        {"Cafe\u0301 \u2014 teh", {Finding(kSpellMisspelled, 8, 11)}},
        {"\U0001F600 teh", {Finding(kSpellCapitalization, 3, 6), Finding(kSpellMisspelled, 3, 6)}},
        {"JOHN and MCKENZIE met XQZT.", {Finding(kSpellMisspelled, 22, 26)}},
        {"Jos\u00E9 said \u2018hello\u2019.", {}},
        // An em dash, an en dash and an ellipsis part two words as a space does; a hyphen joins.
        {"He runs\u2014fast.", {}},
        {"I\u2026I know. Pages 3\u20134 and well-known.", {}},
        {"He runs\u2014fsat.", {Finding(kSpellMisspelled, 8, 12)}},
        {"I\u2026Iq", {Finding(kSpellMisspelled, 2, 4)}},
        {"", {}},
        {" \t\r", {}},
    };
    for (const Case& c : cases) {
        std::vector<SVSpellResult> results = engine.CheckString(c.text, kSpellContextBackground, 0);
        // Equal starts come in no fixed order.
        std::stable_sort(results.begin(), results.end(),
                         [](const SVSpellResult& a, const SVSpellResult& b) { return a.start != b.start ? a.start < b.start : a.kind > b.kind; });
        std::vector<SVSpellResult> expected = c.expected;
        // The expected list is put in the same order, so a row may name two findings with one
        // start, as the emoji row does at 3, in either order.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const SVSpellResult& a, const SVSpellResult& b) { return a.start != b.start ? a.start < b.start : a.kind > b.kind; });
        EXPECT_EQ(results, expected) << c.text;
    }
}

TEST_F(SVHunspellSpellCheckEngineTest, WordsInCapitalsAreJudgedAsWrittenOrCapitalised) {
    SVHunspellSpellCheckEngine engine(Settings());
    struct Case {
        const char* word;
        SVSpellProblemKind kind;
    };
    // A lone word has no place in a sentence, so "cat" passes here although CheckString would ask
    // for a capital at a sentence's start. "MCKENZIE" passes although its usual spelling has mixed
    // case, while "XQZT" shows that capitals alone excuse nothing. The accent of "José" may be one
    // character or a combining mark.
    const Case cases[] = {
        {"JOHN", kSpellNoProblem},     {"MCKENZIE", kSpellNoProblem}, {"McKenzie", kSpellNoProblem},
        {"XQZT", kSpellMisspelled},    {"Teh", kSpellMisspelled},     {"cat", kSpellNoProblem},
        {"Jos\u00E9", kSpellNoProblem}, {"", kSpellNoProblem},         {"Jose\u0301", kSpellNoProblem},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine.CheckWord(c.word, kSpellContextBackground, 0), c.kind) << c.word;
}

TEST_F(SVHunspellSpellCheckEngineTest, IgnoredWordsBelongToTheirDocumentAlone) {
    SVHunspellSpellCheckEngine engine(Settings());
    // Each call hands out a new tag, and the tag is what keeps one document's ignored words from
    // another.
    const long first = engine.GetDocumentTag();
    const long second = engine.GetDocumentTag();
    ASSERT_NE(first, second);

    struct Case {
        const char* given;
        const char* ignored; // null: nothing
    };
    // Punctuation is trimmed from both ends before the word is stored: "Zorbel." becomes "Zorbel"
    // and "'tis" becomes "tis". Where nothing is left, as with ".", the call still returns true
    // but stores nothing.
    const Case cases[] = {{"Zorbel.", "Zorbel"}, {"'tis", "tis"}, {"Quaxx!", "Quaxx"}, {".", nullptr}, {"", nullptr}};
    for (const Case& c : cases) {
        EXPECT_TRUE(engine.IgnoreWord(c.given, first)) << c.given;
        if (c.ignored) {
            EXPECT_TRUE(engine.IsIgnored(c.ignored, first)) << c.given;
            EXPECT_FALSE(engine.IsIgnored(c.ignored, second)) << c.given;
        }
    }
    EXPECT_FALSE(engine.IsIgnored(".", first));
    EXPECT_FALSE(engine.IsIgnored("", first));
    // Lookup ignores case: the word was stored as "Zorbel".
    EXPECT_TRUE(engine.IsIgnored("ZORBEL", first));

    // Each document now ignores one word the other does not, so the four checks below show the
    // separation in both directions.
    engine.IgnoreWord("Blorft", second);
    EXPECT_EQ(engine.CheckWord("Zorbel", kSpellContextBackground, first), kSpellNoProblem);
    EXPECT_EQ(engine.CheckWord("Zorbel", kSpellContextBackground, second), kSpellMisspelled);
    EXPECT_EQ(engine.CheckWord("Blorft", kSpellContextBackground, first), kSpellMisspelled);
    EXPECT_EQ(engine.CheckWord("Blorft", kSpellContextBackground, second), kSpellNoProblem);

    // List words are a set of their own: clearing the ignored words keeps them.
    engine.IgnoreListWord("CONT'D", first);
    // "Zorbel" is reported again while "CONT'D" still passes, until the list words are cleared as
    // well.
    engine.ClearIgnoredWords(first);
    EXPECT_EQ(engine.CheckWord("Zorbel", kSpellContextBackground, first), kSpellMisspelled);
    EXPECT_EQ(engine.CheckWord("CONT'D", kSpellContextBackground, first), kSpellNoProblem);
    engine.ClearListWords(first);
    EXPECT_EQ(engine.CheckWord("CONT'D", kSpellContextBackground, first), kSpellMisspelled);

    // Removal ignores case too: "blorft" takes out "Blorft".
    EXPECT_TRUE(engine.UnignoreWord("blorft", second));
    EXPECT_FALSE(engine.IsIgnored("Blorft", second));
    // Ignored once more, so that the last check shows the effect of CloseDocument and not of the
    // removal above.
    engine.IgnoreWord("Blorft", second);
    engine.CloseDocument(second);
    EXPECT_FALSE(engine.IsIgnored("Blorft", second));
}

TEST_F(SVHunspellSpellCheckEngineTest, LearnedWordsPersistInTheirFile) {
    {
        SVHunspellSpellCheckEngine engine(Settings());
        // The invented word must be unknown at first, or the later checks would prove nothing.
        EXPECT_EQ(engine.CheckWord("Zorblaxian", kSpellContextBackground, 0), kSpellMisspelled);
        EXPECT_TRUE(engine.LearnWord("Zorblaxian"));
        // The return value tells whether the word was new; learning it twice gives false and, as
        // the file shows, one entry.
        EXPECT_FALSE(engine.LearnWord("Zorblaxian"));
        EXPECT_TRUE(engine.LearnWord("Qwimby"));
        EXPECT_EQ(engine.CheckWord("Zorblaxian", kSpellContextBackground, 0), kSpellNoProblem);
        // The file is read while the engine is still alive, so learning writes at once and not on
        // destruction. Words stand one to a line in sorted order: "Qwimby" was learned second but
        // comes first.
        EXPECT_EQ(ReadLearned(), "Qwimby\nZorblaxian\n");
    }
    // The first engine is gone by the end of the block above, so what this one knows can only come
    // from the file.
    SVHunspellSpellCheckEngine again(Settings());
    EXPECT_EQ(again.CheckWord("Zorblaxian", kSpellContextBackground, 0), kSpellNoProblem);
    EXPECT_TRUE(again.UnlearnWord("Zorblaxian"));
    EXPECT_FALSE(again.UnlearnWord("Zorblaxian"));
    EXPECT_EQ(again.CheckWord("Zorblaxian", kSpellContextBackground, 0), kSpellMisspelled);
    // Unlearning rewrites the file as well, and leaves the other word in place.
    EXPECT_EQ(ReadLearned(), "Qwimby\n");
}

TEST_F(SVHunspellSpellCheckEngineTest, GuessesKeepTheCaseOfAWordInCapitals) {
    SVHunspellSpellCheckEngine engine(Settings());
    const std::vector<std::string> lower = engine.GetGuesses("teh", 0);
    ASSERT_FALSE(lower.empty());
    EXPECT_NE(std::find(lower.begin(), lower.end(), "the"), lower.end());
    const std::vector<std::string> upper = engine.GetGuesses("TEH", 0);
    // Asserted before the loop, which uses one index for both lists.
    ASSERT_EQ(upper.size(), lower.size());
    for (std::size_t i = 0; i < upper.size(); ++i) {
        // The guesses for "TEH" must be those for "teh" in the same order, raised to capitals. The
        // cast to unsigned char is needed because toupper is undefined for negative values, which
        // a plain char may hold.
        std::string expected = lower[i];
        for (char& c : expected)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(upper[i], expected);
    }
    EXPECT_EQ(engine.GetGuesses("TEH", 0), upper); // asked again: the same answer
}

TEST_F(SVHunspellSpellCheckEngineTest, TheCommonestTyposOfferTheirWordFirst) {
    SVHunspellSpellCheckEngine engine(Settings());
    struct Case {
        const char* typo;
        const char* first;
    };
    // The pairs cover swapped letters, a typo in capitals whose guess keeps them, and "monday",
    // which is wrong only in its capital.
    for (const Case& c : {Case{"teh", "the"}, Case{"TEH", "THE"}, Case{"adn", "and"}, Case{"waht", "what"},
                          Case{"recieve", "receive"}, Case{"monday", "Monday"}}) {
        const std::vector<std::string> guesses = engine.GetGuesses(c.typo, 0);
        ASSERT_FALSE(guesses.empty()) << c.typo;
        EXPECT_EQ(guesses.front(), c.first) << c.typo;
        // A word put at the front must not appear again further down the list.
        EXPECT_EQ(std::count(guesses.begin(), guesses.end(), c.first), 1) << c.typo;
    }
}

TEST_F(SVHunspellSpellCheckEngineTest, SynonymsLeaveOutLabelsAndAntonyms) {
    SVHunspellSpellCheckEngine engine(Settings());
    // The capital in "Happy" does not keep the entry from being found.
    const SVThesaurusResult meanings = engine.GetSynonyms("Happy");
    ASSERT_FALSE(meanings.empty());
    // The texts keep the part of speech and the label, as in "(adj) blessed (similar term)", while
    // the words checked below are bare. The same entry must therefore show up there as plain
    // "blessed".
    EXPECT_EQ(meanings.front().texts[2], "(adj) blessed (similar term)");
    bool blessed = false;
    for (const SVThesaurusEntry& meaning : meanings) {
        for (const std::string& word : meaning.words[0]) {
            EXPECT_EQ(word.find("unhappy"), std::string::npos);
            EXPECT_EQ(word.find(" ("), std::string::npos) << word;
            blessed = blessed || word == "blessed";
        }
    }
    EXPECT_TRUE(blessed);
    // An unknown word gives an empty result, not an error.
    EXPECT_TRUE(engine.GetSynonyms("xqzt").empty());
}

TEST_F(SVHunspellSpellCheckEngineTest, WithoutThesaurusFilesThereIsNoThesaurus) {
    SVHunspellSpellCheckEngine::Settings settings = Settings();
    // Replaces the list instead of adding to it. The temporary folder exists but holds no
    // thesaurus, and spelling must stay available all the same.
    settings.thesaurusFolders = {folder.GetPath()};
    SVHunspellSpellCheckEngine engine(settings);
    EXPECT_TRUE(engine.IsAvailable());
    EXPECT_FALSE(engine.HasThesaurus());
    EXPECT_TRUE(engine.GetSynonyms("happy").empty());
}

TEST_F(SVHunspellSpellCheckEngineTest, LanguagesAreTheTableCodesWhoseTwoFilesExist) {
    const fs::path extra = fs::path(folder.GetPath()) / "dictionaries";
    fs::create_directories(extra);
    // The English files are copied under other names because the language list goes by file name;
    // their contents play no part in it.
    for (const char* extension : {".aff", ".dic"})
        fs::copy_file("/usr/share/hunspell/en_US" + std::string(extension), extra / ("de_DE" + std::string(extension)));
    fs::copy_file("/usr/share/hunspell/en_US.aff", extra / "fr_FR.aff"); // no .dic
    for (const char* extension : {".aff", ".dic"})
        fs::copy_file("/usr/share/hunspell/en_US" + std::string(extension), extra / ("xx_XX" + std::string(extension)));
    SVHunspellSpellCheckEngine::Settings settings = Settings();
    settings.dictionaryFolders.push_back(extra.string());
    SVHunspellSpellCheckEngine engine(settings);
    // "fr" is left out for want of its .dic file, and "xx_XX" although both its files exist,
    // because its code is not in the table. The result also relies on the system folder holding no
    // other language of the table.
    EXPECT_EQ(engine.GetLanguages(), (std::vector<std::string>{"en", "de"}));

    // With the system folder gone, English drops out of the list as well.
    settings.dictionaryFolders = {extra.string()};
    EXPECT_EQ(SVHunspellSpellCheckEngine(settings).GetLanguages(), (std::vector<std::string>{"de"}));
    // Without the language's dictionary and without English, there is no engine.
    EXPECT_FALSE(SVHunspellSpellCheckEngine(settings).IsAvailable());
}
