#pragma once

#include "platform/convert/SCFormattedText.h"

class SVAttributedString;

// The text of a cell editor and the model's cell text.
namespace sv::ui::tables {

// The edited text as the model takes it: the formats of the editor, Devanagari letters in the
// program's Devanagari companion font ("Sans Devanagari Scrivora"), and no run carrying a font
// size, so that the cell keeps its own.
SVAttributedString ToEditedCellText(const SCFormattedText& edited);
// The cell's text in the editor's formats.
SCFormattedText ToEditorText(const SVAttributedString& text);

} // namespace sv::ui::tables
