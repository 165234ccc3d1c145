#include "core/text/ranges/SVWordScanner.h"

#include "support/fakes/SVFakeText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Word {
    std::string word;
    int start;
    int end;
    friend bool operator==(const Word&, const Word&) = default;
};

void PrintTo(const Word& w, std::ostream* out) { *out << "\"" << w.word << "\" " << w.start << ".." << w.end; }

// Every word of the text from the position on, as a caller continuing from each end finds them.
std::vector<Word> Scan(SVFakeText& text, int position = 0) {
    SVWordScanner scanner(&text);
    std::vector<Word> words;
    for (;;) {
        const SVScannedWord found = scanner.NextWord(position);
        if (!found.found)
            break;
        EXPECT_FALSE(found.marked);
        words.push_back({found.word, found.start, found.end});
        position = found.end;
    }
    return words;
}

} // namespace

TEST(SVWordScanner, CutsWordsAtTheSeparators) {
    struct Case {
        const char* text;
        int from;
        std::vector<Word> words;
    };
    for (const Case& c : std::vector<Case>{
             {"and/or don't", 0, {{"and", 0, 3}, {"or", 4, 6}, {"don't", 7, 12}}},
             {"one    two", 4, {{"two", 7, 10}}}, // from inside a run of spaces
             {"(x+y)=z, [end].", 0, {{"x", 1, 2}, {"y", 3, 4}, {"z,", 6, 8}, {"end", 10, 13}, {".", 14, 15}}},
             {"Hello\rWorld", 0, {{"Hello\r", 0, 6}, {"World", 6, 11}}}, // a CR ends the word it follows
             {"A\r\rB", 0, {{"A\r", 0, 2}, {"\r", 2, 3}, {"B", 3, 4}}}, // an empty paragraph
             {"well-known \u201Cquote\u201D\u2026next", 0, {{"well-known", 0, 10}, {"quote", 12, 17}, {"next", 19, 23}}},
             {"caf\u00E9\u2019s na\u0131ve", 0, {{"cafe's", 0, 6}, {"na\u0131ve", 7, 12}}}, // normalised words
         }) {
        SCOPED_TRACE(c.text);
        SVFakeText text{std::string(c.text)};
        EXPECT_EQ(Scan(text, c.from), c.words);
    }
}

TEST(SVWordScanner, AnswersNothingFoundPastTheLastWord) {
    SVFakeText text{std::string("word  \t ")};
    SVWordScanner scanner(&text);
    const SVScannedWord trailing = scanner.NextWord(4);
    EXPECT_FALSE(trailing.found);
    EXPECT_EQ(trailing.start, 8);
    const SVScannedWord past = scanner.NextWord(20);
    EXPECT_FALSE(past.found);
    EXPECT_EQ(past.start, 20);

    const SVScannedWord none = SVWordScanner(nullptr).NextWord(3);
    EXPECT_FALSE(none.found);
    EXPECT_EQ(none.start, 0);
    EXPECT_EQ(none.end, 0);
    EXPECT_EQ(none.word, "");
}

TEST(SVWordScanner, ReadsStyledCaseWithoutPlaceholders) {
    SVFakeText text{std::string("word")};
    SVWordScanner(&text).NextWord(0);
    EXPECT_EQ(text.GetReadCount(), 4);
    EXPECT_EQ(text.GetLastReadOptions(), (std::array<int, 4>{1, 1, 0, 0}));
}

TEST(SVWordScanner, LongWordsComeInPiecesThatKeepCharactersWhole) {
    SVFakeText text{std::string(600, 'a')};
    EXPECT_EQ(Scan(text), (std::vector<Word>{{std::string(255, 'a'), 0, 255},
                                              {std::string(255, 'a'), 255, 510},
                                              {std::string(90, 'a'), 510, 600}}));

    // A character of two units would straddle the limit: the piece ends before it.
    SVFakeText straddling{std::string(254, 'a') + "\U0001D11E" + "b"};
    EXPECT_EQ(Scan(straddling), (std::vector<Word>{{std::string(254, 'a'), 0, 254}, {"\U0001D11E" "b", 254, 257}}));
}

TEST(SVWordScanner, SeparatorsAreAFixedSet) {
    for (char16_t unit : std::u16string(u"\0\t\n \"#&()*+/=@[]^`{|}~\u2026\u201C\u201D", 25)) {
        EXPECT_TRUE(SVWordScanner::IsSeparator(unit, false)) << static_cast<int>(unit);
    }
    for (char16_t unit : std::u16string(u"\r.,;:!?-'\u2019\u2018a0\u00A0<>$%_\\")) {
        EXPECT_FALSE(SVWordScanner::IsSeparator(unit, false)) << static_cast<int>(unit);
    }
    for (char16_t unit : std::u16string(u"\r!,.;?")) {
        EXPECT_TRUE(SVWordScanner::IsSeparator(unit, true)) << static_cast<int>(unit);
    }
    EXPECT_FALSE(SVWordScanner::IsSeparator(u':', true));
    EXPECT_FALSE(SVWordScanner::IsSeparator(u'-', true));
}

TEST(SVWordScanner, WorkersSeeTheWholeSetFromTheStart) {
    // Scanners are made on worker threads too; none may see a set that is still being filled.
    // The texts are subjects of the main thread's notification centre: they are made and
    // destroyed here, and only scanned on the workers.
    std::vector<std::unique_ptr<SVFakeText>> texts;
    for (int i = 0; i < 8; ++i)
        texts.push_back(std::make_unique<SVFakeText>(std::string("a#b")));
    std::vector<std::thread> workers;
    std::vector<int> separators(texts.size(), 0);
    for (std::size_t i = 0; i < separators.size(); ++i) {
        workers.emplace_back([&separators, &texts, i] {
            const SVScannedWord word = SVWordScanner(texts[i].get()).NextWord(0);
            separators[i] = (word.end == 1) + SVWordScanner::IsSeparator(u'\u201D', false);
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(separators, std::vector<int>(8, 2));
}
