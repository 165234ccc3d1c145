#pragma once

#include <memory>
#include <string>
#include <string_view>

class SCDocument;
class SCNSDocument;
class SCScrivoraDocumentFactory;

// The way in of screenplays printed as PDF (".pdf", code 22).
namespace sv::ui {

inline constexpr int kPDFScriptCode = 22;

// A new script on the default template made from the PDF's body text (the plain-text import for
// text taken from a PDF), with the PDF's running header and footer and its title page applied;
// the import cannot be undone. Null when the body text is not read to its end. A PDF that cannot
// be opened, or forbids copying its text, shows its alert and throws SVFileException.
std::unique_ptr<SCDocument> OpenPDFDocument(SCScrivoraDocumentFactory& factory, SCNSDocument* owner,
                                            std::string_view data, const std::string& displayName);

void RegisterPDFWayIn(SCScrivoraDocumentFactory& factory);

} // namespace sv::ui
