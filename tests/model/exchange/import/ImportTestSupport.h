#pragma once

#include "model/ScriptBuilder.h"

#include <string>
#include <vector>

namespace importtest {

// A paragraph of an imported script: its element's abbreviation, its text and its scene number.
struct Paragraph {
    std::string element;
    std::string text;
    std::string sceneNumber;
    bool operator==(const Paragraph& other) const = default;
};

// What the plain-text import made of the bytes in a new script, and whether it read them all.
struct Imported {
    std::vector<Paragraph> paragraphs;
    bool complete = false;
};

Imported ImportPlainText(const std::string& bytes, bool fromPDF = false);
// The bytes imported into the script's text; whether the import read them all.
bool ImportInto(ScriptBuilder& script, const std::string& bytes, bool fromPDF = false);
// The paragraphs of the script text.
std::vector<Paragraph> Paragraphs(SVSPText& text);

// The renderer of tests/model/exchange/import: the folder with its generated screenplay (made
// once per run), and one rendering of rows.
const std::string& ScreenplayFolder();
std::vector<Paragraph> ScreenplayRows();
std::string Render(const std::vector<Paragraph>& rows, const std::string& kind, const std::string& ending,
                   const std::string& encoding);
std::string FileBytes(const std::string& path);

// The share of the expected paragraphs, aligned with the imported ones by their texts (longest
// common subsequence), whose element the import gave them.
double ElementAgreement(const std::vector<Paragraph>& expected, const std::vector<Paragraph>& imported);

} // namespace importtest
