// The sample script the program ships, converted by the program itself and its PDF read back.
#include "support/scoped/SVTempHome.h"
#include "ui/app/SCProgramRunner.h"
#include "support/SVBuildTreePaths.h"

#include <gtest/gtest.h>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A page's text lines top to bottom, each with the top of its words in points from the page's
// top; words whose tops lie within 4 points of each other share a line, left to right.
using PdfLines = std::vector<std::pair<double, std::string>>;

std::vector<PdfLines> ReadPdfLines(const std::string& path) {
    std::vector<PdfLines> pages;
    const std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(path));
    if (!pdf)
        return pages;
    for (int i = 0; i < pdf->pages(); ++i) {
        const std::unique_ptr<poppler::page> page(pdf->create_page(i));
        std::vector<std::pair<poppler::rectf, std::string>> words;
        for (const poppler::text_box& box : page->text_list()) {
            const poppler::byte_array utf8 = box.text().to_utf8();
            std::string text(utf8.begin(), utf8.end());
            for (std::size_t at; (at = text.find("\xE2\x80\x99")) != std::string::npos;)
                text.replace(at, 3, "'");
            words.emplace_back(box.bbox(), text);
        }
        std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.first.y() < b.first.y(); });
        std::map<long, std::vector<std::pair<double, std::string>>> rows;
        long top = -100;
        for (const auto& [box, text] : words) {
            if (box.y() - static_cast<double>(top) > 4)
                top = std::lround(box.y());
            rows[top].emplace_back(box.x(), text);
        }
        PdfLines& lines = pages.emplace_back();
        for (auto& [y, row] : rows) {
            std::sort(row.begin(), row.end());
            std::string line;
            for (const auto& word : row)
                line += (line.empty() ? "" : " ") + word.second;
            lines.emplace_back(static_cast<double>(y), line);
        }
    }
    return pages;
}

bool HasLine(const PdfLines& lines, const std::string& text, double fromY, double toY) {
    return std::any_of(lines.begin(), lines.end(), [&](const auto& line) {
        return line.second.rfind(text, 0) == 0 && line.first >= fromY && line.first <= toY;
    });
}

// A scene heading's line, with or without the scene number before it.
bool IsSceneHeading(const std::string& line) {
    const std::size_t space = line.find(' ');
    for (const std::string& text : {line, space == std::string::npos ? std::string() : line.substr(space + 1)})
        if (text.rfind("INT. ", 0) == 0 || text.rfind("EXT. ", 0) == 0)
            return true;
    return false;
}

// The boxes of the words on a page, in points from the page's top left.
std::vector<std::pair<std::string, poppler::rectf>> WordBoxes(const std::string& path, int page) {
    std::vector<std::pair<std::string, poppler::rectf>> words;
    const std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(path));
    const std::unique_ptr<poppler::page> read(pdf ? pdf->create_page(page) : nullptr);
    if (!read)
        return words;
    for (const poppler::text_box& box : read->text_list()) {
        const poppler::byte_array utf8 = box.text().to_utf8();
        words.emplace_back(std::string(utf8.begin(), utf8.end()), box.bbox());
    }
    return words;
}

// The baselines of the words on a page: the bottom of each box, in points from the page's top.
std::vector<std::pair<std::string, double>> WordBaselines(const std::string& path, int page) {
    std::vector<std::pair<std::string, double>> words;
    for (const auto& [word, box] : WordBoxes(path, page))
        words.emplace_back(word, box.bottom());
    return words;
}

// With its title page, the sample prints the title page and the script's four pages (1, 2, the
// revision's 2A, 3). A speech runs from page 1 to page 2 with "(MORE)" at the foot of page 1 and
// the speaker's "(CONT'D)" at the head of page 2; page 2's header reads "2." and the page the
// revision added "2A."; the title page has no header; no page ends on a scene heading.
TEST(SampleScriptConversionTest, TheSampleConvertsToItsPagesWithTheBreakMarksAndHeaders) {
    const SVTempHome home;
    const std::string pdf = home.Path("Sample Script.pdf");
    // A fresh account without a display.
    const SCProgramRun run = RunProgram(
        sv::buildtree::Path("program"),
        {"--svx-src", sv::buildtree::SourceResources() + "/Samples/Sample Script.svx", "--pdf-dest", pdf,
         "--pdf-include-title-page"},
        {{"HOME", home.GetHome()}, {"XDG_CONFIG_HOME", home.GetConfigHome()}, {"XDG_CACHE_HOME", home.GetCacheHome()},
         {"XDG_DATA_HOME", home.GetDataHome()}, {"TMPDIR", home.GetTemporaryFolder()}, {"PATH", "/usr/bin:/bin"}},
        home.GetRoot());
    ASSERT_EQ(run.status, 0) << run.out << run.err;

    const std::vector<PdfLines> pages = ReadPdfLines(pdf);
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_TRUE(HasLine(pages[0], "THE LAST FERRY", 0, 792));
    for (const auto& line : pages[0])
        EXPECT_FALSE(IsSceneHeading(line.second)) << "the title page comes first: " << line.second;
    EXPECT_FALSE(HasLine(pages[0], "1.", 0, 72)) << "no header on the title page";
    // Sixteen empty paragraphs of 12 points each stand above the title, on a title page whose top
    // margin is the script's, an inch; the transitions end at their right indent, 7.1 inches,
    // whether a paragraph follows ("CUT TO:") or not ("FADE OUT.").
    std::map<std::string, poppler::rectf> words;
    for (int page = 0; page < 5; ++page)
        for (const auto& [word, box] : WordBoxes(pdf, page))
            words.emplace(std::to_string(page) + " " + word, box);
    ASSERT_TRUE(words.count("0 THE") && words.count("1 EXT.") && words.count("2 TO:") && words.count("4 OUT."));
    EXPECT_NEAR(words["0 THE"].y() - words["1 EXT."].y(), 16 * 12, 0.01);
    EXPECT_NEAR(words["2 TO:"].right(), words["4 OUT."].right(), 0.01);
    EXPECT_NEAR(words["4 OUT."].x() + 4 * 7, 511, 0.01) << "four letters of 7 points";

    EXPECT_TRUE(HasLine(pages[1], "1 EXT. HARBOUR PIER - NIGHT 1", 60, 100)) << "the scene number in both margins";
    // Both numbers stand on the heading's baseline (within the rounding of its ascent to a whole point).
    double heading = 0;
    std::vector<double> numbers;
    for (const auto& [word, baseline] : WordBaselines(pdf, 1)) {
        if (word == "HARBOUR")
            heading = baseline;
        else if (word == "1" && baseline < 120)
            numbers.push_back(baseline);
    }
    ASSERT_EQ(numbers.size(), 2u);
    for (const double number : numbers)
        EXPECT_NEAR(number, heading, 1.0);
    EXPECT_TRUE(HasLine(pages[1], "(MORE)", 600, 792)) << "the foot of page 1";
    EXPECT_TRUE(HasLine(pages[2], "NELL (CONT'D)", 48, 90)) << "the head of page 2";
    EXPECT_TRUE(HasLine(pages[2], "2.", 0, 60));
    EXPECT_TRUE(HasLine(pages[3], "2A.", 0, 60));
    EXPECT_TRUE(HasLine(pages[4], "3.", 0, 60));

    for (std::size_t i = 1; i < pages.size(); ++i) {
        std::string last;
        for (const auto& line : pages[i])
            if (line.first < 730 && line.second != "(MORE)" && line.second.rfind("(CONTINUED)", 0) != 0)
                last = line.second;
        EXPECT_FALSE(IsSceneHeading(last)) << "page " << i + 1 << " ends with " << last;
    }
}

} // namespace
