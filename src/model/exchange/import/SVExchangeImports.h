#pragma once

// The imports' place in the program, set up by a launch step that also runs for conversions.
namespace sv::exchange {

// Installs the character-set detector for the typing-font switch and the reports, and the
// clipboard's conversion of plain text into a script scrap (SVClipboardConversions::
// plainTextToScrap). Running it again changes nothing.
void InstallImports();

// Parses the board's plain text as a script: its scrap goes on the board beside the plain text,
// which stays for other programs. False, and the board as it was, when the text gives no script.
bool PlainTextToScrap(int board);

} // namespace sv::exchange
