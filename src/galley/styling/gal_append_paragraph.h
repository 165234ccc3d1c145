#pragma once

#include "galley/records/gal_engine.h"

// The text from `start` to the end, all of it in the last character-format run, takes the
// character format `style`, as gal_set_style_info over that range with the whole format would
// leave the runs, the records, the lines and the typing format, in a time that does not grow with
// the text (a document built at its end formats each run as it comes). Answers 1 when the text
// took the format, 0 when it had it already, -1, changing nothing, when the range is empty or not
// within the last run, or either format is an object's or alters as it changes.
int64_t gal_restyle_end(memory_ref doc, int64_t start, const style_info* style);
// The same with the record the text takes given by its number, as the format's record, the first
// record equal to it, that gal_restyle_end would find; -1, changing nothing, also when there is
// no such record.
int64_t gal_restyle_end_record(memory_ref doc, int64_t start, int64_t index);
// The caret put at the end of the text, as gal_set_selection(doc, end, end, 0, gal_draw_none) puts
// it, and then the text from `start` to the end given the typing format the caret settled, as
// gal_restyle_end with a copy of that format's record gives it; -2, the caret put, when there is no
// typing format. Where settling the caret looked the typing format up, its record is taken by its
// number, which is what the lookup of the copy finds again.
int64_t gal_restyle_end_as_typed(memory_ref doc, int64_t start);
// Text without a paragraph end appended at the end, as gal_append_paragraph(doc, text, length,
// null, null) appends it, and the caret put after it, as gal_set_selection(doc, end, end, 0,
// gal_draw_none) puts it, leaving the typing format as it is: for a caller that knows the typing
// format's insert procedure changes nothing there, so that the caret's refresh would find the
// format it has, the text having taken it. Answers 1; 0, with nothing done, unless the caret is at
// the end with a plain typing format (no object's, no procedure that alters it as it changes)
// after a plain last character, and the paragraph bounds are the engine's own.
int64_t gal_append_keeping_typing(memory_ref doc, const char16_t* text, int64_t length);
