#pragma once

#include "core/services/display/SVContextMenuItem.h"

class SVSPText;

// The colour sub-menu of structural paragraphs (outline level 2 or more: scene headings, acts,
// sequences, outline headings) in the script text's context menu.
namespace SVScriptUtils {

// Appends a separator and the sub-menu "<kind> Color" (command -2, "popup") with the palette's
// colour entries, the colour of the paragraph at the selection start checked, after every entry
// already there. The kind is that paragraph's ("Scene", "Act", "Sequence", "Outline"), or
// "Structure" when the selection spans paragraphs of other elements or the element is none of
// those. Nothing for a paragraph of outline level 1 or less, or a text without paragraph runs.
void AppendParagraphColorMenuItems(SVSPText& text, SVContextMenuItem::List& items);

// Performs a colour entry over the selection: a palette id colours its structural paragraphs (one
// undo step), "Custom..." (1442) first asks the colour picker, starting from the colour of the
// paragraph at the selection start; a cancelled picker and the ids without a colour (1437 to
// 1441) change nothing. True for every id from 1424 to 1442 when the paragraph at the selection
// start is structural, false (and nothing done) otherwise.
bool HandleParagraphColorCommand(SVSPText& text, unsigned int commandID);

} // namespace SVScriptUtils
