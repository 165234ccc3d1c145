#include "model/exchange/import/SVTextCleaner.h"

#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/ScriptBuilder.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Cleaned {
    std::string text;
    bool complete;
    bool marked;
    int steps;
};

Cleaned CleanFile(const std::string& bytes) {
    ScriptBuilder script;
    SVMemObject block;
    if (!bytes.empty())
        block.Write(bytes.data(), static_cast<int>(bytes.size()));
    SVIStream in(block);
    SVTextCleaner cleaner(&script.Text(), &in, "Notes");
    int progress = 0;
    int steps = 1;
    while (cleaner.DoStepGuarded(progress))
        ++steps;
    EXPECT_EQ(progress, bytes.empty() ? 0 : cleaner.GetTotal());
    return {script.Text().GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0), cleaner.ConsumedAll(),
            cleaner.IsUTF8Marked(), steps};
}

TEST(SVTextCleanerTest, LineEndsBecomeParagraphBreaksAndInvisibleCharactersGo) {
    struct Row {
        std::string bytes;
        std::string text;
        bool marked;
    };
    const Row rows[] = {
        {"", "", false},
        {"one\r\ntwo\nthree\rfour", "one\rtwo\rthree\rfour", false},
        {"a\r\n\r\nb\n\nc", "a\r\rb\r\rc", false},
        // Tabs and form feeds are white space and stay; U+0001 and a zero-width joiner go.
        {"tab\there\fpage\x01" "end\xE2\x80\x8D", "tab\there\fpage" "end", false},
        {"\xEF\xBB\xBF" "caf\xC3\xA9", "caf\xC3\xA9", true},
        // Windows-1252 bytes: quotes and an accent.
        {"\x93quoted\x94 caf\xE9 na\xEFve and m\xE9lange", "\xE2\x80\x9Cquoted\xE2\x80\x9D caf\xC3\xA9 na\xC3\xAFve and m\xC3\xA9lange", false},
        {std::string("\xFF\xFE" "h\0i\0\n\0", 8), "hi\r", false},
        // A character outside the basic plane stays whole.
        {"go \xF0\x9F\x98\x80 now", "go \xF0\x9F\x98\x80 now", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        const Cleaned cleaned = CleanFile(row.bytes);
        EXPECT_EQ(cleaned.text, row.text);
        EXPECT_TRUE(cleaned.complete);
        EXPECT_EQ(cleaned.marked, row.marked);
    }
    EXPECT_EQ(CleanFile("").steps, 1);
}

// A long file goes in over several steps, and a CR LF or a character at a step's edge is not cut.
TEST(SVTextCleanerTest, ALongFileGoesInOverStepsWithoutCuttingCharacters) {
    std::string bytes;
    std::string expected;
    while (bytes.size() < 40000) {
        bytes += "Gr\xC3\xBC\xC3\x9F" "e \xE4\xBD\xA0 line\r\n";
        expected += "Gr\xC3\xBC\xC3\x9F" "e \xE4\xBD\xA0 line\r";
    }
    const Cleaned cleaned = CleanFile(bytes);
    EXPECT_GT(cleaned.steps, 3);
    EXPECT_EQ(cleaned.text, expected);
    EXPECT_TRUE(cleaned.complete);
}

} // namespace
