#pragma once

#include "galley/records/gal_engine.h"

#include <gtest/gtest.h>

#include <string>

// Checks what every engine operation must leave behind in a document, and answers the problems
// found, one per line (empty when the document is sound):
// - text blocks: at least one; they chain from 0 to the text size; none longer than
//   gal_block_max_chars; loaded text as long as its block; line lists ending with the end marker
//   at the block's length;
// - style and paragraph runs: run 0 at 0, increasing offsets, no real run at or past the end of
//   the text (a paragraph run may start there when the text ends with a paragraph end), the
//   terminator at text size + 2 (on the style side naming the last real run's record), no two
//   neighbours naming the same record, indexes inside their lists, paragraph runs only at
//   paragraph starts;
// - use counts: every record counts the real runs naming it, one for a style-sheet definition
//   (a record with a positive sheet id),
//   one for record 0, and for a small-capitals companion the uses of the formats it serves (at
//   least that much when the lists are shared with another document);
// - a format of several-character units (char_bytes > 0) covers whole units in every run, and no
//   block end cuts a unit;
// - the typing format and small-capitals companions name records of the list, the find-or-add
//   indexes find every record, attribute 0x1000000 says whether the text ends with a paragraph
//   end;
// - the selection list holds exactly 2 x max(range count, 1) points;
// - selection points, offset list, highlight pairs and hyperlinks lie in the text and in order.
std::string GalleyDocumentProblems(memory_ref doc);

#define EXPECT_GALLEY_DOCUMENT_SOUND(doc) EXPECT_EQ(GalleyDocumentProblems(doc), "")
