#pragma once

#include <string>

class S4DocumentPref;
class S4HeaderText;
class S4MoreContinued;
class S4PackObjectArray;
class S4PageLayout;
class S4ScrivoraData;
class SVGalleyText;
class SVSPDocument;
class SVSPText;

// The conversions of the older format's keys into the script model: each takes the script text
// that owns the engine record being read and the key's unpacked object or array, and puts the
// result where a document read from XML keeps it. Several load their target through its own
// stream form. Positions outside the text are dropped (a damaged file cannot make an object at
// an offset the text does not have), margins are held to the page layout's rules and strings are
// decoded (LegacyStrings).
namespace sv::legacy {

// "Slug line" and "Paren" (exactly) are the older names of "Scene Heading" and "Parenthetical".
std::string ConvertElementName(const std::string& name);

void ConvertParagraphData(SVSPText& text, const S4PackObjectArray& entries);
// The engine header value of the body decides how function-key shortcuts read.
void ConvertElements(SVSPText& text, const S4PackObjectArray& entries, long long engineHeaderValue);
void ConvertCharacterNames(SVSPText& text, const S4PackObjectArray& entries);
void ConvertTransitions(SVSPText& text, const S4PackObjectArray& entries);
void ConvertMacros(SVSPText& text, const S4PackObjectArray& entries);
void ConvertNoteMarkers(SVSPText& text, const S4PackObjectArray& entries);
void ConvertRevisions(SVSPText& text, const S4PackObjectArray& entries);
void ConvertTitlePage(SVSPDocument& document, const S4PackObjectArray& entries);
void ConvertPageLayout(SVSPText& text, const S4PageLayout& layout);
void ConvertMoreContinued(SVSPText& text, const S4MoreContinued& settings);
void ConvertDocumentPrefs(SVSPText& text, const S4DocumentPref& prefs);
void ConvertLockedPages(SVSPText& text, const S4PackObjectArray& entries);
void ConvertHeaderText(SVSPText& text, const S4HeaderText& header);
void ConvertScrivoraData(SVSPText& text, const S4ScrivoraData& data);
void ConvertDeletions(SVSPText& text, const S4PackObjectArray& entries);
void ConvertDualDialogues(SVSPText& text, const S4PackObjectArray& entries);

// Every legacy note object of the text becomes an embedded note object holding the note's text
// (whose own legacy notes are converted first, at most eight levels deep; deeper ones are left).
void ConvertScriptNotes(SVGalleyText& text, int depth = 0);
// Every legacy header field of kinds 1 to 5 becomes a header field object; others stay.
void ConvertHeaderFields(SVGalleyText& text);
// Reads a nested text-engine document into the text; false (the text as it was) when it does
// not read.
bool ReadNestedText(const std::string& bytes, SVGalleyText& text);

// The default title page with the project name, the writer line and the contact block.
void SetTitlePageFromStrings(SVSPDocument& document, const std::string& first, const std::string& second,
                             const std::string& third);

} // namespace sv::legacy
