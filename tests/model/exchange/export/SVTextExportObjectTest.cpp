#include "model/exchange/export/SVTextExportObject.h"

#include "core/streams/objects/SVMemObject.h"
#include "core/streams/text/SVOTextStream.h"
#include "model/documents/SVSPDocument.h"
#include "model/exchange/export/ExportTestScript.h"
#include "model/exchange/export/SVExchangeExports.h"
#include "support/fakes/SVFakePlatformDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace exporttest;

// The rows as plain text: one line per paragraph, CR LF between them, typographic quotes
// straight.
std::string PlainText(const std::vector<ScriptRow>& rows) {
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string row = rows[i].text;
        for (const auto& [curly, straight] : std::vector<std::pair<std::string, std::string>>{
                 {"\u2018", "'"}, {"\u2019", "'"}, {"\u201c", "\""}, {"\u201d", "\""}}) {
            for (std::size_t at; (at = row.find(curly)) != std::string::npos;)
                row.replace(at, curly.size(), straight);
        }
        for (std::size_t at = 0; (at = row.find('\n', at)) != std::string::npos; at += 2)
            row.replace(at, 1, "\r\n");
        text += row;
        if (i + 1 < rows.size())
            text += "\r\n";
    }
    return text;
}

class SVTextExportObjectTest : public ::testing::Test {
protected:
    Environment environment;
};

// The sample comes out as its rows, the dual dialogue's two speakers one after the other, in
// strict UTF-8 with CR LF line ends.
TEST_F(SVTextExportObjectTest, TheScriptComesOutAsItsRowsWithTheDualDialogueInLine) {
    const auto platform = MakeSample();
    std::vector<ScriptRow> rows(kSampleRows.begin(), kSampleRows.begin() + kDualParagraph);
    rows.insert(rows.end(), kDualLeft.begin(), kDualLeft.end());
    rows.insert(rows.end(), kDualRight.begin(), kDualRight.end());
    rows.insert(rows.end(), kSampleRows.begin() + kDualParagraph + 1, kSampleRows.end());
    const std::optional<std::string> text = sv::exchange::ExportToMemory("public.plain-text", Document(*platform), "n");
    ASSERT_TRUE(text);
    EXPECT_TRUE(IsStrictUTF8WithCRLF(*text));
    EXPECT_EQ(*text, PlainText(rows));
    EXPECT_EQ(sv::exchange::ExportToMemory("public.plain-text", Document(*MakeDocument({{"A", ""}})), "n"), "");
}

// The chunks hold 1024 units; one that would end inside a surrogate pair or between CR and LF
// takes the rest of the pair.
TEST_F(SVTextExportObjectTest, AChunkNeverCutsASurrogatePairOrALineEnd) {
    const std::string a1023(1023, 'a');
    struct Case {
        const char* name;
        std::vector<ScriptRow> rows;
        int steps;
        std::string expected; // empty: the rows as plain text
    };
    const std::vector<Case> cases = {
        {"1024 units", {{"A", a1023 + "b"}}, 1, ""},
        {"1025 units", {{"A", a1023 + "bc"}}, 2, ""},
        {"a pair at 1023/1024", {{"A", a1023 + "\U0001F600b"}}, 2, ""},
        {"a pair at 1023/1024, the end", {{"A", a1023 + "\U0001F600"}}, 1, ""},
        // A paragraph end and a line feed after it pass as one line end.
        {"CR LF at 1023/1024", {{"A", a1023}, {"A", "\nb"}}, 2, a1023 + "\r\nb"},
        {"a soft line end at 1022/1023", {{"A", std::string(1022, 'a') + "\nbc"}}, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto platform = MakeDocument(c.rows);
        SVMemObject block;
        SVTextExportObject exporter(&Document(*platform), Document(*platform).GetTextInterface(),
                                    std::make_unique<SVOTextStream>(block), "n", &block);
        int position = 0;
        int steps = 1;
        while (exporter.DoStep(position))
            ++steps;
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(position, exporter.GetTotal());
        const std::string text(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
        EXPECT_TRUE(IsStrictUTF8WithCRLF(text));
        EXPECT_EQ(text, c.expected.empty() ? PlainText(c.rows) : c.expected);
    }
}

} // namespace
