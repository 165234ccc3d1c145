#pragma once

// Script documents built from rows of element and text, for the programs that write the
// project's script files (the sample script, the benchmarks' generated script). The rows go into
// a new script document through the text object, as typing them would leave them, and the file
// is what the document format's writer writes.
#include "model/elements/SVElement.h"

#include <string>
#include <vector>

class SVSPDocument;

struct ScriptDocumentRow {
    SVElement::ClassType element;
    std::string text;
};

namespace script_rows {

// Makes the project's font configuration (resources/fonts/scrivora-fonts.conf) fontconfig's
// current one and starts the text engine; false when the configuration does not load.
bool StartEngine(const std::string& resources);
// Shuts the engine and fontconfig down again.
void StopEngine();

// The script text of a new document becomes the rows, one paragraph each with its element, in
// page view on the document's paper.
void FillScript(SVSPDocument& document, const std::vector<ScriptDocumentRow>& rows);
// The paragraphs of the range take the element.
void SetElement(SVSPDocument& document, SVElement::ClassType element, int start, int end);
// The title page becomes the lines, one paragraph each, those from `centered` on centred.
void FillTitlePage(SVSPDocument& document, const std::vector<std::string>& lines, std::size_t centeredFrom,
                   std::size_t centeredTo);
// Numbers the scene headings 1, 2, 3… and answers how many there are.
int NumberScenes(SVSPDocument& document);
// The paragraph starts of the script text, in order.
std::vector<int> ParagraphStarts(SVSPDocument& document);
// The document as the document format writes it.
std::string DocumentText(SVSPDocument& document);
// A new document reads the text as a file of that name is read; throws when it is not a script.
void ReadDocumentText(SVSPDocument& document, const std::string& text, const std::string& name);
// The labels of the script's pages, first to last.
std::vector<std::string> PageLabels(SVSPDocument& document);

} // namespace script_rows
