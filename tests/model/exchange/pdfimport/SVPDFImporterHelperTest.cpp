#include "model/exchange/pdfimport/SVPDFImporterHelper.h"

#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "model/exchange/import/ImportTestSupport.h"
#include "model/exchange/pdfimport/ScreenplayPdf.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using pdftest::Column;
using pdftest::Line;
using pdftest::ScreenplayPage;

struct Converted {
    std::string body;
    std::string header;
    std::string footer;
    std::vector<SVTitlePageLine> titlePage;
};

std::string Pdf(const std::vector<ScreenplayPage>& pages) {
    std::vector<pdftest::Page> runs;
    for (const ScreenplayPage& page : pages)
        runs.push_back(page.runs);
    return pdftest::WritePdf(runs);
}

Converted ConvertBytes(const std::string& pdf) {
    Converted converted;
    converted.body = SVPDFImporterHelper::ConvertPDFData(pdf.data(), static_cast<std::int64_t>(pdf.size()),
                                                         converted.header, converted.footer, converted.titlePage);
    return converted;
}

Converted Convert(const std::vector<ScreenplayPage>& pages) { return ConvertBytes(Pdf(pages)); }

// A body page of action that differs from page to page, numbered at the top right from page 2
// on, with an optional header before the number and footer at the foot.
ScreenplayPage BodyPage(int number, const std::string& header = std::string(), const std::string& footer = std::string()) {
    ScreenplayPage page;
    if (!header.empty())
        page.At(Column(0), 48, header);
    if (number > 1)
        page.At(Column(61), 48, std::to_string(number) + ".");
    page.Heading("INT. ROOM " + std::to_string(number) + " - NIGHT");
    static const char* const kNames[] = {"Alma", "Bruno", "Cleo", "Dmitri", "Edda", "Farid", "Gus", "Hana", "Ivo"};
    for (int i = 0; i < 4; ++i)
        page.Action("Scene " + std::to_string(number) + " line " + std::to_string(i) + " of the action with " +
                    kNames[(number + i) % 9] + ".");
    if (!footer.empty())
        page.At(Column(20), 756, footer);
    return page;
}

ScreenplayPage TitlePage(double firstY = 250) {
    ScreenplayPage title;
    title.At(Column(22), firstY, "THE LONG NIGHT").At(Column(27), firstY + 24, "by").At(Column(23), firstY + 48, "A. Writer");
    title.At(Column(0), 672, "Agent Name").At(Column(47), 672, "Draft 2");
    return title;
}

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The title page and a cast list leave the body for the title page, with their lines' numbers
// and alignments; the header keeps its words and the page number's place, the footer its words.
TEST(SVPDFImporterHelperTest, TitlePageFrontMatterHeaderAndFooterLeaveTheBody) {
    ScreenplayPage cast;
    cast.At(Column(28), 100, "CAST").At(Column(0), 130, "ANNA, a painter").At(Column(0), 142, "BEN, her brother");
    std::vector<ScreenplayPage> pages{TitlePage(), cast};
    for (int n = 1; n <= 6; ++n)
        pages.push_back(BodyPage(n, "Rev. 4", "Blue Draft"));
    const Converted converted = Convert(pages);
    const std::vector<SVTitlePageLine> expected = {
        {15, 12, 1, "THE LONG NIGHT"}, {17, 12, 1, "by"},    {19, 12, 1, "A. Writer"},       {50, 12, 0, "Agent Name"},
        {50, 12, 2, "\tDraft 2"},      {54, 12, 1, "CAST"}, {59, 12, 0, "ANNA, a painter"}, {60, 12, 0, "BEN, her brother"}};
    EXPECT_EQ(converted.titlePage, expected);
    EXPECT_EQ(converted.header, "Rev. 4 InsertEmbeddedPageNumber.");
    EXPECT_EQ(converted.footer, "Blue Draft");
    for (const char* gone : {"THE LONG NIGHT", "CAST", "Rev.", "Blue Draft", "3.", "Agent"})
        EXPECT_FALSE(Holds(converted.body, gone)) << gone;
    EXPECT_EQ(converted.body.substr(0, 22), "\nINT. ROOM 1 - NIGHT\n\n");
    EXPECT_TRUE(Holds(converted.body, "\nINT. ROOM 6 - NIGHT\n\nScene 6 line 0 of the action with Gus.\n"));
}

// Only pages 1 to 3 may be the title page, and only when their first word's centre lies between
// 117 and 447 points from the top.
TEST(SVPDFImporterHelperTest, TheTitlePageIsAmongTheFirstThreePagesOnly) {
    struct Case {
        int page;
        double firstY;
        bool found;
    };
    for (const Case& c : {Case{1, 250, true}, Case{2, 250, true}, Case{3, 250, true}, Case{4, 250, false},
                          Case{1, 118, false}, Case{1, 125, true}, Case{1, 455, false}, Case{1, 440, true}}) {
        SCOPED_TRACE(std::to_string(c.page) + " at " + std::to_string(c.firstY));
        std::vector<ScreenplayPage> pages;
        for (int n = 1; n <= 5; ++n)
            pages.push_back(n == c.page ? TitlePage(c.firstY) : BodyPage(n));
        const Converted converted = Convert(pages);
        EXPECT_EQ(!converted.titlePage.empty(), c.found);
        EXPECT_EQ(Holds(converted.body, "THE LONG NIGHT"), !c.found);
    }
}

// After the title page, short pages are front matter up to page 7, and so are pages numbered in
// Roman numerals or headed by a front-matter heading; a short page that starts a scene is the
// body's.
TEST(SVPDFImporterHelperTest, FrontMatterEndsAtTheFirstContentPage) {
    ScreenplayPage roman;  // many words, numbered "ii."
    roman.At(Column(30), 48, "ii.");
    for (int i = 0; i < 10; ++i)
        roman.Action("These notes talk of the story and its people at length.");
    ScreenplayPage shortScene;
    shortScene.Heading("INT. HALL - DAY").Action("Quiet.");
    {
        const Converted converted = Convert({TitlePage(), roman, shortScene, BodyPage(4), BodyPage(5)});
        EXPECT_FALSE(Holds(converted.body, "These notes"));
        EXPECT_EQ(converted.body.substr(0, 17), "\nINT. HALL - DAY\n");
    }
    // Short pages up to page 7 are front matter; page 8 is the body's however short it is.
    std::vector<ScreenplayPage> pages{TitlePage()};
    for (int n = 2; n <= 8; ++n) {
        ScreenplayPage note;
        note.Action("Note page " + std::to_string(n));
        pages.push_back(note);
    }
    pages.push_back(BodyPage(9));
    const Converted converted = Convert(pages);
    EXPECT_FALSE(Holds(converted.body, "Note page 7"));
    EXPECT_TRUE(Holds(converted.body, "Note page 8"));
}

// A header of up to five pages is the words before the "2." of page 2.
TEST(SVPDFImporterHelperTest, AShortDocumentsHeaderEndsBeforeItsPageTwo) {
    const Converted converted = Convert({BodyPage(1, "Rev. 4"), BodyPage(2, "Rev. 4"), BodyPage(3, "Rev. 4")});
    EXPECT_EQ(converted.header, "Rev. 4");
    EXPECT_EQ(converted.footer, "");
    EXPECT_FALSE(Holds(converted.body, "2."));
    EXPECT_TRUE(converted.titlePage.empty());
}

// A footer with a page number keeps the number's place.
TEST(SVPDFImporterHelperTest, AFooterKeepsThePlaceOfItsPageNumber) {
    std::vector<ScreenplayPage> pages;
    for (int n = 1; n <= 4; ++n) {
        ScreenplayPage page = BodyPage(n);
        page.At(Column(20), 756, "Draft").At(Column(26), 756, std::to_string(n));
        pages.push_back(page);
    }
    const Converted converted = Convert(pages);
    EXPECT_EQ(converted.footer, "Draft InsertEmbeddedPageNumber");
    EXPECT_FALSE(Holds(converted.body, "Draft"));
}

// The "(MORE)" at the foot of a page and the repeated cue at the head of the next go; the speech
// goes on in its paragraph. A "(MORE)" earlier in the script does not stop a later join.
TEST(SVPDFImporterHelperTest, ASpeechSplitAcrossPagesIsJoined) {
    ScreenplayPage first;
    first.Heading("INT. HOUSE - NIGHT").Action("A sign reads (MORE) FUN INSIDE, and the door is open wide.");
    for (int i = 0; i < 5; ++i)
        first.Action("The hall is long and dark, and the floor creaks under every step.");
    first.Cue("ANNA").Speech("I never liked this house,").Cue("(MORE)");
    ScreenplayPage second;
    second.At(Column(61), 48, "2.").Cue("ANNA (CONT'D)").Speech("and I never will.").Action("She leaves.");
    ScreenplayPage third;
    third.At(Column(61), 48, "3.").Action("Outside, it rains.").Cue("(MORE)");
    ScreenplayPage fourth;
    fourth.At(Column(61), 48, "4.").Action("The end.");
    const Converted converted = Convert({first, second, third, fourth});
    EXPECT_TRUE(Holds(converted.body, "\n" + std::string(10, ' ') + "I never liked this house, and I never will.\n"));
    EXPECT_FALSE(Holds(converted.body, "CONT'D"));
    // A "(MORE)" followed by no repeated cue goes, and the next page starts a line of its own.
    EXPECT_TRUE(Holds(converted.body, "Outside, it rains.\n"));
    EXPECT_TRUE(Holds(converted.body, "\nThe end.\n"));
    EXPECT_EQ(converted.body.find("(MORE)"), converted.body.find("(MORE) FUN"));
}

// Revision asterisks in the right margin are cut off as a column; an asterisk far from the edge
// takes only the lines it stands on alone.
TEST(SVPDFImporterHelperTest, RevisionAsterisksLeaveTheText) {
    ScreenplayPage marked;
    marked.Heading("INT. HOUSE - NIGHT").At(560, Line(0), "*").Action("A changed line.").At(560, Line(2), "*");
    marked.Action("An unchanged line.");
    const Converted cut = Convert({marked, BodyPage(2)});
    EXPECT_FALSE(Holds(cut.body, "*"));
    EXPECT_TRUE(Holds(cut.body, "\nINT. HOUSE - NIGHT\n\nA changed line.\n\nAn unchanged line.\n"));

    ScreenplayPage inner;
    inner.Heading("INT. HOUSE - NIGHT").At(500, Line(2), "*");
    inner.row = 4;
    inner.Action("A changed line.");
    const Converted kept = Convert({inner, BodyPage(2)});
    EXPECT_FALSE(Holds(kept.body, "*"));
    EXPECT_TRUE(Holds(kept.body, "\nINT. HOUSE - NIGHT\n\nA changed line.\n"));
}

// Speeches printed side by side come back as a dual dialogue.
TEST(SVPDFImporterHelperTest, SideBySideSpeechesBecomeADualDialogue) {
    ScreenplayPage page;
    page.Heading("INT. HOUSE - DAY").Action("Rain on the roof.");
    page.At(Column(15), Line(page.row), "ANNA").At(Column(39), Line(page.row), "BEN");
    page.At(Column(13), Line(page.row + 1), "Hello there.").At(Column(33), Line(page.row + 1), "Hi yourself.");
    page.row += 3;
    page.Action("The rain stops.");
    const Converted converted = Convert({page});
    EXPECT_TRUE(Holds(converted.body, std::string(15, ' ') + "ANNA\n" + std::string(39, ' ') + "BEN\n" +
                                          std::string(13, ' ') + "Hello there.\n" + std::string(33, ' ') + "Hi yourself.\n"))
        << converted.body;
    const importtest::Imported imported = importtest::ImportPlainText(converted.body, true);
    ASSERT_TRUE(imported.complete);
    std::string elements;
    for (const importtest::Paragraph& paragraph : imported.paragraphs)
        elements += paragraph.element + " ";
    EXPECT_EQ(elements, "SH A G A ");
}

// One page: no title page, header or footer; the body is its text after a newline.
TEST(SVPDFImporterHelperTest, AOnePageDocumentIsAllBody) {
    ScreenplayPage page = TitlePage();
    const Converted converted = Convert({page});
    EXPECT_TRUE(converted.titlePage.empty());
    EXPECT_EQ(converted.header, "");
    EXPECT_EQ(converted.footer, "");
    EXPECT_EQ(converted.body.substr(0, 1), "\n");
    EXPECT_TRUE(Holds(converted.body, "THE LONG NIGHT"));
}

// Files that cannot be read, or forbid copying their text, are refused with an alert.
TEST(SVPDFImporterHelperTest, UnreadableAndProtectedFilesAreRefusedWithAnAlert) {
    const SVScopedDialogFactory<> dialogs;
    const SVTempFolder folder;
    const std::string plain = folder.File("plain.pdf");
    std::ofstream(plain, std::ios::binary) << Pdf({BodyPage(1)});
    const std::string locked = folder.File("locked.pdf");
    const std::string noCopy = folder.File("nocopy.pdf");
    ASSERT_EQ(std::system(("qpdf --encrypt secret owner 256 -- '" + plain + "' '" + locked + "'").c_str()), 0);
    ASSERT_EQ(std::system(("qpdf --encrypt '' owner 256 --extract=n -- '" + plain + "' '" + noCopy + "'").c_str()), 0);
    struct Case {
        std::string bytes;
        const char* message;
        const char* alert;
    };
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    for (const Case& c : {Case{read(locked), SVPDFImporterHelper::kEncryptedMessage, SVPDFImporterHelper::kEncryptedAlert},
                          Case{read(noCopy), SVPDFImporterHelper::kEncryptedMessage, SVPDFImporterHelper::kEncryptedAlert},
                          Case{"%PDF-1.4 broken", SVPDFImporterHelper::kCannotOpenMessage, SVPDFImporterHelper::kCannotOpenMessage}}) {
        SCOPED_TRACE(c.message);
        dialogs->alerts.clear();
        try {
            ConvertBytes(c.bytes);
            ADD_FAILURE() << "no exception";
        } catch (const SVFileException& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        ASSERT_EQ(dialogs->alerts.size(), 1u);
        EXPECT_EQ(dialogs->alerts[0].message, c.alert);
    }
    std::string header;
    std::string footer;
    std::vector<SVTitlePageLine> lines;
    EXPECT_NE(SVPDFImporterHelper::ConvertPDFFile(SVFileSpec(plain), header, footer, lines).find("INT. ROOM 1"),
              std::string::npos);
}

TEST(SVPDFImporterHelperTest, WordsAreCountedBetweenWhiteSpace) {
    const std::pair<const char*, int> cases[] = {{"", 1}, {"   ", 1}, {"one", 1}, {" one two ", 2},
                                                 {"a \t b\r\nc", 3}, {"INT.  HOUSE -   DAY", 4}};
    for (const auto& [text, words] : cases)
        EXPECT_EQ(SVPDFImporterHelper::GetNumWordsInString(text), words) << '"' << text << '"';
}

} // namespace
