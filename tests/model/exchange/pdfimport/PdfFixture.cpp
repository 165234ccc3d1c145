/*
 * Builds a complete PDF in memory from pages of positioned text runs. The objects are collected
 * first, their place in the list fixing their numbers, then written out while their byte offsets
 * are noted for the cross-reference table that ends the file.
 */
#include "model/exchange/pdfimport/PdfFixture.h"

#include <cstdio>

namespace pdftest {

namespace {

// Parentheses delimit a PDF string and the backslash escapes, so "a(b" becomes "a\(b"; other bytes
// pass unchanged.
std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

std::string Number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    return buffer;
}

std::string Content(const Page& page) {
    std::string content;
    for (const Run& run : page) {
        // 0.7071 is the sine and cosine of 45 degrees, so a slanted run climbs to the right.
        const std::string matrix = run.slanted ? "0.7071 0.7071 -0.7071 0.7071 " : "1 0 0 1 ";
        // Run positions count down from the top, PDF's up from the bottom: y 72 on the 792-point
        // page is written as 720.000.
        content += "BT /F1 12 Tf " + matrix + Number(run.x) + " " + Number(792 - run.y) + " Tm (" + Escaped(run.text) +
                   ") Tj ET\n";
    }
    return content;
}

} // namespace

std::string WritePdf(const std::vector<Page>& pages) {
    std::vector<std::string> objects;
    // 1 catalog, 2 pages, 3 font, then a page and its content per page.
    std::string kids;
    // Two pages give "4 0 R 6 0 R ", with their contents in 5 and 7; the loop below must push in
    // that order.
    for (std::size_t i = 0; i < pages.size(); ++i)
        kids += std::to_string(4 + 2 * i) + " 0 R ";
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>");
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>");
    for (std::size_t i = 0; i < pages.size(); ++i) {
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> "
                          "/Contents " + std::to_string(5 + 2 * i) + " 0 R >>");
        const std::string content = Content(pages[i]);
        objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");
    }
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Taken before the append, so it points at the object's own number.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        char line[24];
        // Every entry must be exactly 20 bytes, the space before the line feed included, because
        // readers index into the table.
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace pdftest
