#pragma once

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// Reading PDF files back with poppler's tools, as a viewer or a text extractor would.
namespace sv::test {

// The tool's standard output; "failed: " and its error output when it fails.
inline QString RunPdfTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return "failed: " + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page rendered at 72 dots per inch (one pixel a point); a null image when it fails.
inline QImage RenderPdfPage(const std::string& path, int page = 1) {
    const QString out = QString::fromStdString(path) + ".render";
    const QString number = QString::number(page);
    RunPdfTool("pdftoppm", {"-r", "72", "-f", number, "-l", number, "-singlefile", "-png",
                            QString::fromStdString(path), out});
    return QImage(out + ".png");
}

// A word as text extraction places it, in points from the top left of its page.
struct PdfWord {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    int page = 0;
};

// Every word of the file with its box (pdftotext -bbox), pages counted from 1.
inline std::vector<PdfWord> PdfWords(const std::string& path) {
    std::vector<PdfWord> words;
    const QString html = RunPdfTool("pdftotext", {"-bbox", QString::fromStdString(path), "-"});
    const QRegularExpression pageStart("<page ");
    const QRegularExpression word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    int page = 0;
    for (const QString& line : html.split('\n')) {
        if (line.contains(pageStart))
            ++page;
        const QRegularExpressionMatch match = word.match(line);
        if (match.hasMatch())
            words.push_back({match.captured(5), match.captured(1).toDouble(), match.captured(2).toDouble(),
                             match.captured(3).toDouble(), match.captured(4).toDouble(), page});
    }
    return words;
}

// The page sizes in points (pdfinfo), in page order.
inline std::vector<std::pair<double, double>> PdfPageSizes(const std::string& path) {
    std::vector<std::pair<double, double>> sizes;
    const QString info = RunPdfTool("pdfinfo", {"-f", "1", "-l", "999", QString::fromStdString(path)});
    const QRegularExpression size("Page +[0-9]+ size: +([0-9.]+) x ([0-9.]+) pts");
    for (const QString& line : info.split('\n')) {
        const QRegularExpressionMatch match = size.match(line);
        if (match.hasMatch())
            sizes.emplace_back(match.captured(1).toDouble(), match.captured(2).toDouble());
    }
    return sizes;
}

// The lines of pdffonts after its two heading lines: one a font.
inline QStringList PdfFontRows(const std::string& path) {
    return RunPdfTool("pdffonts", {QString::fromStdString(path)}).split('\n', Qt::SkipEmptyParts).mid(2);
}

} // namespace sv::test
