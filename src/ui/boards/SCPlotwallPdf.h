#pragma once

#include <optional>
#include <string>

class SVDocument;

namespace sv::ui {

// The script document's Plotwall as a PDF: the picture of every item of the board, over the
// items' bounds. Nothing for a document that is no script document, a script without text or
// without a Plotwall, or a picture that could not be made.
std::optional<std::string> GetPlotwallPDFData(SVDocument* document);
// Whether the document is a script document whose script has a Plotwall.
bool HasPlotwall(const SVDocument* document);

} // namespace sv::ui
