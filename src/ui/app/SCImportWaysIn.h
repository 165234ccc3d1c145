#pragma once

#include <memory>
#include <string>
#include <string_view>

class SCDocument;
class SCNSDocument;
class SCScrivoraDocumentFactory;

// The ways in of files in the file-converter format (".fcf", code 18) and of RTF files (".rtf",
// code 19), read by the program's own import objects.
namespace sv::ui {

inline constexpr int kConvertedFileCode = 18;
inline constexpr int kRTFFileCode = 19;
// Their documents' windows are placed as every imported document's (PlaceImportedWindow,
// ui/app/SCTextWayIn.h).

// A new script on the default template holding the file's paragraphs; null when the file is
// not read to its end (a file cut short shows message 159).
std::unique_ptr<SCDocument> OpenConvertedDocument(SCScrivoraDocumentFactory& factory, SCNSDocument* owner,
                                                  std::string_view data, const std::string& displayName);
// After the script-or-text question: a script on the default template whose paragraphs take
// their elements from the RTF (Action where the RTF names none, right indents kept), or a text
// document with the RTF's formats and indents; null on Cancel, for a file that is not RTF (the
// import's alert) and for a file not read to its end.
std::unique_ptr<SCDocument> OpenRTFDocument(SCScrivoraDocumentFactory& factory, SCNSDocument* owner,
                                            std::string_view data, const std::string& displayName);

// Registers both ways in with the factory.
void RegisterConvertedAndRTFWaysIn(SCScrivoraDocumentFactory& factory);

} // namespace sv::ui
