#pragma once

#include <memory>
#include <ostream>
#include <vector>

class SVScript;
class SVSPDocument;
class SVSPText;
class SVXMLDocument;
struct ScriptRow;

// A script of the rows in its file's form, as a host sends it and a guest receives it.
std::unique_ptr<SVXMLDocument> ScriptFile(const std::vector<ScriptRow>& rows);
// A script of the rows read back from its file, the way every guest's copy starts.
std::shared_ptr<SVSPDocument> ScriptAsRead(const std::vector<ScriptRow>& rows);

// The canonical form of a script text's paragraphs that the collaboration tests compare between
// copies: per paragraph its element's abbreviation, its text, its tracked changes by writer and
// its alternates' count, one line each.
void DumpParagraphs(SVSPText& text, std::ostream& out);

// The script's notes: id, title, writer and anchor, one line each.
void DumpNotes(SVSPText& text, std::ostream& out);

// The boards of a copy, each item by id (the stacking order and the selection are each writer's
// own view): its rectangle, colour and list-item values; the Arcway's lanes in order. Copies in
// processes of their own (acrossProcesses) compare the Arcway's scene cards by what they are,
// leave out its script-location marker, and leave out the goal length and the shown attributes.
void DumpBoards(const SVScript& script, std::ostream& out, bool acrossProcesses);

// The writers the script's change tracker lists, one line each.
void DumpWriters(SVSPText& text, std::ostream& out);
