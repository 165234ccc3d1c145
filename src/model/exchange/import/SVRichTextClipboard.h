#pragma once

#include <string>

// The clipboard's RTF read by the program's own RTF reader: as a script scrap, or as plain text.
namespace sv::exchange {

// Converts the board's RTF into a script scrap: a scratch script with the elements of the front
// script document (the built-in ones without one) reads the RTF, and its whole text is put on the
// board as the scrap, beside the RTF, with origin 6. With the flag, paragraphs whose style names
// no element take the list's summary element. Nothing happens, and false comes back, when the
// board already holds a scrap (a copy made inside the program keeps its own formats), holds no
// RTF, or the RTF is not read to its end.
bool RichTextToScrap(int board, bool useDefaultElement = false);
// The plain text of the board's RTF (paragraphs ended by CR); empty without RTF or when it is
// no RTF.
std::string RichTextToPlainText(int board);

// Installs both as the clipboard conversions of the edit commands.
void InstallRichTextConversions();

} // namespace sv::exchange
