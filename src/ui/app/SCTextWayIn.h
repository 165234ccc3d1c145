#pragma once

#include <memory>
#include <string>
#include <string_view>

class SCDocument;
class SCNSDocument;
class SCScrivoraDocumentFactory;

// The way in of plain-text files (".txt", code 20): the writer is asked whether the file becomes
// a script or a text document.
namespace sv::ui {

// The width of the window of an imported document.
inline constexpr int kImportedWindowWidth = 870;

// A text document holds the cleaned text; a script is built on the default template and filled
// by the plain-text import, the caret at its start. Null on Cancel, and when the import could not
// read the data to its end.
std::unique_ptr<SCDocument> OpenTextDocument(SCScrivoraDocumentFactory& factory, SCNSDocument* owner,
                                             std::string_view data, const std::string& displayName);
// The data imported as a script on the default template; import mode 0 is plain text, 1 text
// that came from a PDF. Null when the import could not read the data to its end.
std::unique_ptr<SCDocument> ImportTextIntoScript(SCScrivoraDocumentFactory& factory, SCNSDocument* owner,
                                                 std::string_view data, const std::string& displayName,
                                                 int importMode);
// Gives the document's window the frame of an imported document's: the left, top and height of
// the desktop of its screen, 870 points wide.
void PlaceImportedWindow(SCDocument& document);

void RegisterTextWayIn(SCScrivoraDocumentFactory& factory);

} // namespace sv::ui
