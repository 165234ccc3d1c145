#pragma once

#include "model/ScriptBuilder.h"

#include <map>
#include <string>
#include <vector>

class SVSPDocument;
class SVSPText;

// A legacy script of a few pages: every key, two dual dialogues, two legacy notes, a character name in Mac OS Roman and the older names "Slug line" and
// "Paren" for the elements. Its rows also make the same script through ScriptBuilder.
namespace legacytest {

const std::vector<ScriptRow>& FixtureRows();
// The paragraphs (indexes into the rows) where the two dual dialogues start.
const std::vector<int>& FixtureDualDialogueRows();

struct Fixture {
    std::string bytes;                 // the whole file
    std::map<int, std::string> keys;   // each key's data
    std::vector<int> dualPositions;    // where the dual dialogues start in the file's text
};
// Packs the keys with the tests' packer and writes the file from a ScriptBuilder script of the
// rows with the legacy notes embedded.
Fixture MakeFixture();

// "ABBR|text" per paragraph joined with " / " (as ScriptBuilder::Dump), the dual dialogues as
// "[DD ...|...]" with their columns.
std::string DumpScript(const SVSPText& text);

// Reads the bytes as a legacy file into a new script document.
std::unique_ptr<SVSPDocument> ReadLegacy(const std::string& bytes);

} // namespace legacytest
