#include "model/exchange/import/ImportTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using importtest::Paragraph;

// What an import got wrong, for the failure message: the first paragraphs that differ.
std::string FirstDifferences(const std::vector<Paragraph>& expected, const std::vector<Paragraph>& imported) {
    std::string out;
    int shown = 0;
    for (std::size_t i = 0; i < std::min(expected.size(), imported.size()) && shown < 8; ++i) {
        if (expected[i] == imported[i])
            continue;
        out += "#" + std::to_string(i) + " expected " + expected[i].element + "|" + expected[i].text + "|" +
               expected[i].sceneNumber + "\n      got " + imported[i].element + "|" + imported[i].text + "|" +
               imported[i].sceneNumber + "\n";
        ++shown;
    }
    return out;
}

importtest::Imported ImportRendering(const std::string& name) {
    return importtest::ImportPlainText(importtest::FileBytes(importtest::ScreenplayFolder() + "/" + name + ".txt"));
}

// The generated screenplay in the shape of the page (about 120 pages): its paragraphs come back
// whole, with their elements and scene numbers; page numbers are dropped.
TEST(SVTextImportQualityTest, LayoutTextComesBackAsTheScreenplay) {
    const std::vector<Paragraph> rows = importtest::ScreenplayRows();
    ASSERT_GT(rows.size(), 2000u);
    const importtest::Imported imported = ImportRendering("layout-lf-utf-8");
    ASSERT_TRUE(imported.complete);
    EXPECT_EQ(imported.paragraphs.size(), rows.size()) << FirstDifferences(rows, imported.paragraphs);
    EXPECT_GE(importtest::ElementAgreement(rows, imported.paragraphs), 0.99) << FirstDifferences(rows, imported.paragraphs);
    EXPECT_TRUE(imported.paragraphs == rows) << FirstDifferences(rows, imported.paragraphs);
}

// Every line ending and character set gives the script of the plain UTF-8 rendering.
TEST(SVTextImportQualityTest, LineEndsAndCharacterSetsGiveOneScript) {
    const std::vector<Paragraph> rows = importtest::ScreenplayRows();
    for (const char* name : {"layout-crlf-utf-8", "layout-cr-cp1252", "layout-lf-utf-8-sig", "layout-crlf-utf-16-bom"}) {
        SCOPED_TRACE(name);
        const importtest::Imported imported = ImportRendering(name);
        EXPECT_TRUE(imported.complete);
        EXPECT_TRUE(imported.paragraphs == rows) << FirstDifferences(rows, imported.paragraphs);
    }
}

// Text without indentation tells less; what the import makes of it is held to the figure it
// reached when this test was written (paragraph count and element agreement).
TEST(SVTextImportQualityTest, FlushLeftTextKeepsItsBaseline) {
    constexpr double kBaseline = 1.0;
    const std::vector<Paragraph> rows = importtest::ScreenplayRows();
    std::vector<importtest::Imported> results;
    for (const char* name : {"flush-lf-utf-8", "flush-crlf-cp1252", "flush-cr-utf-16-bom"}) {
        SCOPED_TRACE(name);
        results.push_back(ImportRendering(name));
        EXPECT_TRUE(results.back().complete);
        EXPECT_TRUE(results.back().paragraphs == results.front().paragraphs);
    }
    const double agreement = importtest::ElementAgreement(rows, results.front().paragraphs);
    EXPECT_EQ(results.front().paragraphs.size(), rows.size());
    EXPECT_GE(agreement, kBaseline - 0.01);
}

} // namespace
