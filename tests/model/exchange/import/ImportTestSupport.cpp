/*
 * Turns bytes into paragraphs that tests of the plain-text import can compare. ImportInto runs the
 * import on a script, Paragraphs reads the script back, and ElementAgreement scores the result
 * against expected rows. Those rows come from a Python script run through the shell:
 * ScreenplayFolder has it make a screenplay, ScreenplayRows reads the table it leaves there, and
 * Render hands it rows and returns the file it makes of them.
 */
#include "model/exchange/import/ImportTestSupport.h"

#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/exchange/import/SVTextImportObject.h"
#include "model/runs/SVParDataInfo.h"
#include "model/scripttext/SVSPText.h"
#include "support/SVBuildTreePaths.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace importtest {

namespace {

std::string Script() { return sv::buildtree::TestSources() + "/model/exchange/import/render_plain_text.py"; }

// ASSERT_EQ leaves just this function: a failed command marks the test as failed, but the caller
// goes on to read whatever files are there.
void Run(const std::string& command) {
    const int status = std::system(command.c_str());
    ASSERT_EQ(status, 0) << command;
}

std::vector<Paragraph> ReadRows(const std::string& path) {
    std::vector<Paragraph> rows;
    std::istringstream in(FileBytes(path));
    std::string line;
    while (std::getline(in, line)) {
        // The columns are element, scene number, text, and both tabs must be present. For
        // "SH\t12\tINT. X", a is 2 and b is 5, so the number is the two characters from 3 on.
        const std::size_t a = line.find('\t');
        const std::size_t b = line.find('\t', a + 1);
        rows.push_back({line.substr(0, a), line.substr(b + 1), line.substr(a + 1, b - a - 1)});
    }
    return rows;
}

} // namespace

std::string FileBytes(const std::string& path) {
    // Binary mode keeps CR and LF as they are in the file. A file that cannot be opened gives an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<Paragraph> Paragraphs(SVSPText& text) {
    std::vector<Paragraph> out;
    const std::string all = text.GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0);
    std::size_t start = 0;
    int offset = 0;
    while (true) {
        const std::size_t mark = all.find('\r', start);
        const std::string paragraph = all.substr(start, mark == std::string::npos ? std::string::npos : mark - start);
        const SVElement* element = text.GetElementPtrAt(SVRangeSpec(offset));
        std::string number;
        if (text.GetScriptParagraphDataMgr())
            number = SVParDataInfo::GetParagraphDataString(*text.GetScriptParagraphDataMgr(), 0, offset);
        out.push_back({ScriptBuilder::Abbreviation(element ? element->GetName() : std::string()), paragraph, number});
        if (mark == std::string::npos)
            break;
        offset += sv::UTF16Length(paragraph) + 1;
        start = mark + 1;
    }
    // The loop gives one empty paragraph for a script without text; that counts as no paragraphs.
    // Empty paragraphs among others are kept.
    if (out.size() == 1 && out[0].text.empty())
        out.clear();
    return out;
}

bool ImportInto(ScriptBuilder& script, const std::string& bytes, bool fromPDF) {
    SVMemObject block;
    if (!bytes.empty())
        block.Write(bytes.data(), static_cast<int>(bytes.size()));
    SVIStream in(block);
    SVTextImportObject import(&script.Text(), &in, std::string(), fromPDF);
    SVImportObject::Run(import, false);
    return import.ConsumedAll();
}

Imported ImportPlainText(const std::string& bytes, bool fromPDF) {
    ScriptBuilder script;
    // The import has to come before the return: the braces there are evaluated left to right, so
    // an import inside them would run after the paragraphs were read.
    const bool complete = ImportInto(script, bytes, fromPDF);
    return {Paragraphs(script.Text()), complete};
}

const std::string& ScreenplayFolder() {
    static SVTempFolder folder;
    // The static's initializer runs once, at the first call. It ends in true even if the command
    // failed, so later calls do not try again.
    static const bool made = [] {
        Run("/usr/bin/python3 '" + Script() + "' screenplay '" + folder.GetPath() + "'");
        return true;
    }();
    (void)made;
    static const std::string path = folder.GetPath();
    return path;
}

std::vector<Paragraph> ScreenplayRows() { return ReadRows(ScreenplayFolder() + "/rows.tsv"); }

std::string Render(const std::vector<Paragraph>& rows, const std::string& kind, const std::string& ending,
                   const std::string& encoding) {
    SVTempFolder folder;
    std::string tsv;
    for (const Paragraph& row : rows)
        tsv += row.element + "\t" + row.sceneNumber + "\t" + row.text + "\n";
    {
        // The inner scope closes the stream, which flushes the rows to disk before the script
        // opens the file.
        std::ofstream out(folder.GetPath() + "/rows.tsv", std::ios::binary);
        out << tsv;
    }
    Run("/usr/bin/python3 '" + Script() + "' render '" + folder.GetPath() + "/rows.tsv' '" + folder.GetPath() + "/out.txt' " +
        kind + " " + ending + " " + encoding);
    return FileBytes(folder.GetPath() + "/out.txt");
}

double ElementAgreement(const std::vector<Paragraph>& expected, const std::vector<Paragraph>& imported) {
    const std::size_t n = expected.size();
    const std::size_t m = imported.size();
    if (n == 0)
        return 1.0;
    // Lengths of the longest common subsequences of the texts' suffixes.
    std::vector<std::uint16_t> table((n + 1) * (m + 1), 0);
    // The cell (i, j) stands for expected from i on and imported from j on. The extra row and
    // column are the empty suffixes and stay 0.
    const auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t& { return table[i * (m + 1) + j]; };
    // Runs backwards because a cell needs its neighbours at i + 1 and j + 1.
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            at(i, j) = expected[i].text == imported[j].text ? static_cast<std::uint16_t>(at(i + 1, j + 1) + 1)
                                                             : std::max(at(i + 1, j), at(i, j + 1));
        }
    }
    std::size_t agreeing = 0;
    // Walks one longest alignment from the front. With texts X, Y, Z expected and X, Z imported, X
    // pairs up; at Y against Z, skipping Y keeps a length of 1 and skipping Z leaves 0, so Y is
    // passed over and Z pairs up. If both elements agree, the result is 2/3.
    for (std::size_t i = 0, j = 0; i < n && j < m;) {
        if (expected[i].text == imported[j].text) {
            agreeing += expected[i].element == imported[j].element ? 1 : 0;
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    // Dividing by the expected count makes a lost paragraph lower the share, while an extra
    // imported one does not.
    return static_cast<double>(agreeing) / static_cast<double>(n);
}

} // namespace importtest
