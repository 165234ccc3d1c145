/*
 * Writes a Plotwall board to PDF and reads the file back to check what landed on the page.
 * Geometry goes through the external pdftotext tool, whose bbox output is parsed into words with
 * their boxes; header and size checks work on the raw bytes. The cases cover beat positions, the
 * board's own export against a direct write, failed writes and an empty board.
 */
#include "ui/boards/BoardViewFixture.h"

#include "core/files/SVFileSpec.h"
#include "support/scoped/SVTempFolder.h"
#include "ui/boards/SCBoardPdfWriter.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <fstream>
#include <map>
#include <sstream>

namespace {

// A word of the PDF as pdftotext -bbox reads it back, in points from the page's top left.
struct Word {
    double xMin, yMin, xMax, yMax;
};

// Gives an empty map when pdftotext cannot start, runs past 30 seconds or fails, so callers assert
// on the result before trusting it. The html lands beside the PDF in the same folder.
std::map<std::string, Word> WordsOf(const std::string& pdf)
{
    std::map<std::string, Word> words;
    const QString html = QString::fromStdString(pdf + ".html");
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QString::fromStdString(pdf), html});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return words;
    QFile file(html);
    if (!file.open(QIODevice::ReadOnly))
        return words;
    const QString text = QString::fromUtf8(file.readAll());
    // The re delimiter is needed because the pattern itself holds a parenthesis followed by a
    // quote, which would end a plain raw string.
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (QRegularExpressionMatchIterator it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // A word that occurs twice keeps only its last box, so position checks need words that are
        // unique on the page.
        words[m.captured(5).toStdString()] = {m.captured(1).toDouble(), m.captured(2).toDouble(),
                                              m.captured(3).toDouble(), m.captured(4).toDouble()};
    }
    return words;
}

// A file that cannot be opened reads as an empty string, which then fails the %PDF- checks.
std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class BoardPdfTest : public BoardViewFixture {
protected:
    SVTempFolder folder;
};

TEST_F(BoardPdfTest, TheBeatTitlesStandInTheirRectanglesOnOnePage)
{
    const std::string path = folder.File("plotwall.pdf");
    ASSERT_TRUE(SCBoardPdfWriter::Write(*board, path));
    EXPECT_EQ(Bytes(path).rfind("%PDF-", 0), 0u);
    const SVGenericRect<int> page = SCBoardPdfWriter::PageRect(*board);
    EXPECT_EQ(page.x, 39);
    EXPECT_EQ(page.y, 39);
    // Four columns 300 apart and three rows 160 apart, of beats 240 by 100, with one point of
    // margin on every side: 1142 by 422.
    EXPECT_EQ(page.width, 3 * 300 + 240 + 2);
    EXPECT_EQ(page.height, 2 * 160 + 100 + 2);
    const std::map<std::string, Word> words = WordsOf(path);
    ASSERT_FALSE(words.empty());
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(kTitles[i]);
        const auto found = words.find(kTitles[i]);
        ASSERT_NE(found, words.end());
        const SVGenericRect<int> beat = RectOf(beats[i]);
        const Word& w = found->second;
        // Board coordinates become page coordinates by taking off the page's origin: a beat at x
        // 40 starts at 1 on the page.
        EXPECT_GE(w.xMin, beat.x - page.x);
        EXPECT_LE(w.xMax, beat.Right() - page.x);
        EXPECT_GE(w.yMin, beat.y - page.y);
        EXPECT_LE(w.yMax, beat.Bottom() - page.y);
    }
}

TEST_F(BoardPdfTest, TheBoardsExportWritesTheSamePdfThroughItsView)
{
    const std::string direct = folder.File("direct.pdf");
    const std::string exported = folder.File("exported.pdf");
    ASSERT_TRUE(SCBoardPdfWriter::Write(*board, direct));
    board->ExportToPDF(SVFileSpec(exported));
    ASSERT_EQ(Bytes(exported).rfind("%PDF-", 0), 0u);
    const std::map<std::string, Word> a = WordsOf(direct);
    const std::map<std::string, Word> b = WordsOf(exported);
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [text, word] : a) {
        ASSERT_TRUE(b.contains(text)) << text;
        EXPECT_DOUBLE_EQ(b.at(text).xMin, word.xMin);
        EXPECT_DOUBLE_EQ(b.at(text).yMin, word.yMin);
    }
    // Only the lengths are compared, so differing bytes of equal count pass.
    EXPECT_EQ(SCBoardPdfWriter::Render(*board).size(), Bytes(direct).size());
}

TEST_F(BoardPdfTest, AFailedWriteLeavesNothingAndTheOldFileStands)
{
    EXPECT_FALSE(SCBoardPdfWriter::Write(*board, folder.File("missing/plotwall.pdf")));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder.File("missing"))));
    EXPECT_FALSE(SCBoardPdfWriter::Write(*board, ""));

    // A file in the way of the folder: the write fails, and the file stays as it was.
    const std::string blocker = folder.File("blocker");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // write is tried.
    std::ofstream(blocker) << "old";
    EXPECT_FALSE(SCBoardPdfWriter::Write(*board, blocker + "/plotwall.pdf"));
    EXPECT_EQ(Bytes(blocker), "old");
    EXPECT_EQ(SVFolderEntryNames(folder.GetPath()), std::vector<std::string>{"blocker"});
}

TEST_F(BoardPdfTest, AnEmptyBoardGivesALetterPage)
{
    for (const SVUUID& id : beats)
        board->SelectItem(id);
    board->RemoveSelectedItems();
    ASSERT_TRUE(board->IsEmpty());
    // US Letter in points: 8.5 by 11 inches at 72 to the inch.
    EXPECT_EQ(SCBoardPdfWriter::PageRect(*board), (SVGenericRect<int>{0, 0, 612, 792}));
    const std::string path = folder.File("empty.pdf");
    ASSERT_TRUE(SCBoardPdfWriter::Write(*board, path));
    // The empty board's hint is on it.
    EXPECT_TRUE(WordsOf(path).contains("Double-click"));
}

} // namespace
