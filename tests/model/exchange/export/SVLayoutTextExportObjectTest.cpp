#include "model/exchange/export/SVLayoutTextExportObject.h"

#include "core/files/SVFileSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/exchange/export/ExportTestScript.h"
#include "model/exchange/export/SVExchangeExports.h"
#include "model/exchange/export/SVExportFormat.h"
#include "model/exchange/export/SVHTMLTextExportObject.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/scripttext/SVSPText.h"
#include "support/fakes/SVFakePlatformDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace exporttest;

const std::vector<ScriptRow> kSpeech = {
    {"SH", "INT. HOUSE - DAY"}, {"A", "Text here."}, {"C", "JOHN"}, {"P", "(quietly)"}, {"D", "Hi."}};

std::string Spaces(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// The lines of a layout text, split at CR LF.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

std::string Export(SVFakePlatformDocument& platform, const std::string& type) {
    const std::optional<std::string> text = sv::exchange::ExportToMemory(type, Document(platform), "n");
    EXPECT_TRUE(text);
    EXPECT_TRUE(text && IsStrictUTF8WithCRLF(*text));
    return text.value_or(std::string());
}

constexpr char kLayout[] = "example.scrivora.layout.text";
constexpr char kEditing[] = "example.scrivora.asbe.txt";

class SVLayoutTextExportObjectTest : public ::testing::Test {
protected:
    Environment environment;
};

// Each line at its element's column (10 an inch: action 15, cue 35, parenthetical 29, dialogue
// 25), the space before paragraphs as blank lines; mode 1 adds the scene numbers, 5 columns left
// of the heading and ending at the right location (7.5 inches: column 75), and a number longer
// than the indent pushes the heading right.
TEST_F(SVLayoutTextExportObjectTest, LinesStandAtTheirColumnsAndModeOneNumbersTheScenes) {
    const std::string speech = Spaces(15) + "Text here.\r\n\r\n" + Spaces(35) + "JOHN\r\n" + Spaces(29) + "(quietly)\r\n" +
                               Spaces(25) + "Hi.\r\n";
    struct Case {
        const char* type;
        std::string number;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {kLayout, "", "\r\n\r\n\r\n" + Spaces(15) + "INT. HOUSE - DAY\r\n\r\n" + speech},
        {kLayout, "1", "\r\n\r\n\r\n" + Spaces(15) + "INT. HOUSE - DAY\r\n\r\n" + speech},
        {kEditing, "", "\r\n\r\n\r\n" + Spaces(15) + "INT. HOUSE - DAY\r\n\r\n" + speech},
        {kEditing, "1",
         "\r\n\r\n\r\n" + Spaces(9) + "1" + Spaces(5) + "INT. HOUSE - DAY" + Spaces(43) + "1\r\n\r\n" + speech},
        {kEditing, "123456789012345678",
         "\r\n\r\n\r\n123456789012345678INT. HOUSE - DAY" + Spaces(26) + "123456789012345678\r\n\r\n" + speech},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.number);
        const auto platform = MakeDocument(kSpeech);
        if (!c.number.empty())
            NumberScenes(*platform, {c.number}, 540);
        EXPECT_EQ(Export(*platform, c.type), c.expected);
    }
}

// Every line of a paragraph that wraps stands at the paragraph's column, the first line of a
// hanging parenthetical one column further left.
TEST_F(SVLayoutTextExportObjectTest, TheLinesOfAWrappedParagraphStandAtItsColumn) {
    std::string words;
    for (int i = 0; i < 60; ++i)
        words += "word" + std::to_string(i) + " ";
    const auto platform = MakeDocument({{"A", words + "end."}, {"C", "JOHN"}, {"P", "(" + words + ")"}});
    const std::vector<std::string> lines = Lines(Export(*platform, kLayout));
    int action = 0;
    int parenthetical = 0;
    for (const std::string& line : lines) {
        if (line.empty() || line.find("JOHN") != std::string::npos)
            continue;
        const std::size_t column = line.find_first_not_of(' ');
        if (parenthetical == 0 && line.find('(') == std::string::npos && action >= 0 && column == 15) {
            ++action;
        } else {
            action = action > 0 ? -action : action;
            EXPECT_EQ(column, parenthetical++ == 0 ? 29u : 30u) << line;
        }
    }
    EXPECT_LE(action, -5);
    EXPECT_GE(parenthetical, 5);
}

// Columns count characters, not bytes: the right number of an accented heading ends at the right
// location too.
TEST_F(SVLayoutTextExportObjectTest, TheRightNumberOfAnAccentedHeadingEndsAtTheRightLocation) {
    const auto platform = MakeDocument({{"SH", "INT. CAF\u00c9 \u00c0 L'\u00c9T\u00c9 - DAY"}, {"A", "Text."}});
    NumberScenes(*platform, {"7"}, 540);
    const std::vector<std::string> lines = Lines(Export(*platform, kEditing));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[3], Spaces(9) + "7" + Spaces(5) + "INT. CAF\u00c9 \u00c0 L'\u00c9T\u00c9 - DAY" + Spaces(36) + "7");
}

// Double spacing gives every line of the paragraph a blank line before it, after the space
// before; a blank paragraph writes nothing, and trailing white space (Unicode's) is left out.
TEST_F(SVLayoutTextExportObjectTest, DoubleSpacingBlankParagraphsAndTrailingBlanks) {
    const auto platform =
        MakeDocument({{"A", "Double.   "}, {"A", ""}, {"A", "   "}, {"A", "Wide.\u2003\u3000\u00a0"}, {"A", "Single."}});
    Text(*platform).SetParagraphDesc(SVParagraphDesc::OnlySpacing(0x20000), SVRangeSpec(0, 1));
    EXPECT_EQ(Export(*platform, kLayout), "\r\n\r\n" + Spaces(15) + "Double.\r\n\r\n" + Spaces(15) + "Wide.\r\n\r\n" +
                                              Spaces(15) + "Single.\r\n");
}

// Mode 1 starts each page after the first with a form feed and the page header ending at column
// 70 with a blank line under it; the first page has a header only when "HeaderFirstPage" is on.
TEST_F(SVLayoutTextExportObjectTest, ModeOneHeadsEveryPageAfterTheFirstAfterAFormFeed) {
    std::vector<ScriptRow> rows = {{"SH", "INT. HALL - NIGHT"}};
    for (int i = 1; i <= 70; ++i)
        rows.push_back({"A", "Line " + std::to_string(i) + "."});
    for (const bool firstPage : {false, true}) {
        SCOPED_TRACE(firstPage ? "header on the first page" : "no header on the first page");
        const auto platform = MakeDocument(rows);
        SVSPText& text = Text(*platform);
        text.GetHeaderMgr().SetHeaderFirstPage(firstPage);
        const int pages = text.CountPages(0);
        ASSERT_GE(pages, 3);
        const std::string layout = Export(*platform, kEditing);
        EXPECT_EQ(std::count(layout.begin(), layout.end(), '\f'), pages - 1);
        const std::vector<std::string> lines = Lines(layout);
        int page = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const bool header = (i == 0 && firstPage) || lines[i].rfind('\f', 0) == 0;
            if (!header)
                continue;
            ++page;
            const std::string line = lines[i][0] == '\f' ? lines[i].substr(1) : lines[i];
            SCOPED_TRACE(line);
            const std::string number = std::to_string(firstPage ? page : page + 1);
            EXPECT_EQ(line.size(), 70u);
            EXPECT_NE(line.back(), ' ');
            EXPECT_NE(line.find(number), std::string::npos);
            ASSERT_LT(i + 1, lines.size());
            EXPECT_EQ(lines[i + 1], "");
        }
        EXPECT_EQ(page, firstPage ? pages : pages - 1);
        if (!firstPage) {
            EXPECT_EQ(lines[0], "");
        }
        EXPECT_EQ(Export(*platform, kLayout).find('\f'), std::string::npos) << "mode 0 has no pages";
    }
}

// The HTML page, read by an HTML parser, holds the layout text of mode 1 (without page headers)
// in its preformatted block, every character as text: a script line stays text.
TEST_F(SVLayoutTextExportObjectTest, TheHTMLPageHoldsTheLayoutTextAsText) {
    const auto platform = MakeSample();
    const std::string path = environment.folder.File("sample.html");
    SVHTMLDocumentFormat format;
    const std::string read = WriteAndRead(format, *platform, path, "html");
    const std::string html = FileBytes(path);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt; &amp; done."), std::string::npos);
    EXPECT_EQ(html.find("<script>"), std::string::npos);

    std::string layout = Export(*platform, kEditing);
    layout.erase(std::remove(layout.begin(), layout.end(), '\r'), layout.end());
    EXPECT_EQ(read, "scripts=0\n" + layout);
    EXPECT_NE(read.find("<script>alert(1)</script> & done."), std::string::npos);

    // An empty script is still a whole page.
    EXPECT_EQ(WriteAndRead(format, *MakeDocument({{"A", ""}}), path, "html"), "scripts=0\n");
    EXPECT_NE(FileBytes(path).find("</pre>\r<center>\r[\r<A HREF=\"#top\">top</A>\r]\r</center>\r"), std::string::npos);
}

} // namespace
