#pragma once

#include "galley/records/gal_engine.h"
#include "model/ScriptBuilder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SVGalleyText;
class SVSPScrapText;
class SVSPText;

// Dual dialogues for tests, built directly (not through the script text's making), so that the
// object's own behaviour can be tested before and apart from the editing above it:
//
//     ScriptBuilder script({{"A", "They talk."}, {"G", ""}, {"A", "Silence."}});
//     const int at = dualtest::Embed(script, 1, {{"C", "JOHN"}, {"D", "Hi."}}, {{"C", "MARY"}, {"D", "Yo."}});
//
// and the bytes of the older stored forms, to read them back.
namespace dualtest {

// A column: the rows' text (the built-in elements' styles, no mark after the last row) copied
// into a script scrap, as making a dual dialogue copies a speaker block.
std::shared_ptr<SVSPScrapText> MakeColumn(const std::vector<ScriptRow>& rows);
// A plain text of the rows (the column form of streams of version 11 and below).
std::shared_ptr<SVGalleyText> MakePlainColumn(const std::vector<ScriptRow>& rows);

// Embeds a dual dialogue of the two blocks at the start of paragraph `paragraph` of the script,
// which should be an empty General paragraph; answers the object's offset.
int Embed(ScriptBuilder& script, int paragraph, const std::vector<ScriptRow>& left,
          const std::vector<ScriptRow>& right);

// "ABBR|text" per paragraph of a column joined with " / ", by the script's elements.
std::string DumpColumn(const ScriptBuilder& script, const SVGalleyText& column);

// A column text's paragraph formats, paragraph by paragraph, as "alignment first/left/right
// space,spacing,leading s<paragraph style>; ".
std::string ColumnFormats(const SVGalleyText& column);
// The column formats applied the other way: the cue centred in a change of its own, then the
// indents of each paragraph in a change each (a parenthetical of the owner's elements indented by
// 18 on both sides), the owner's change tracker in between.
void ApplyColumnFormatStepByStep(SVGalleyText& column, const SVSPText& owner);

// The data block of a dual dialogue's record as a version writes it: length-prefixed, kind 3 and
// the first value (32-bit up to version 9, 64-bit after), the two columns (plain texts up to
// version 11, script scraps after), the width, the continued flags from version 11 on, and the
// reserved bytes.
struct RecordForm {
    int version = 12;
    std::shared_ptr<SVGalleyText> leftText;   // version 11 and below
    std::shared_ptr<SVGalleyText> rightText;
    std::shared_ptr<SVSPScrapText> leftScrap; // version 12
    std::shared_ptr<SVSPScrapText> rightScrap;
    int width = 0;
    bool leftContinued = false;
    bool rightContinued = false;
    std::int64_t firstValue = 0;
};
std::vector<std::uint8_t> WriteRecordBytes(const RecordForm& form);
// A type-12 record (in no text) whose data block holds the bytes, read as the version.
memory_ref MakeRecord(const std::vector<std::uint8_t>& bytes, int version);
void DisposeRecord(memory_ref record);

} // namespace dualtest
