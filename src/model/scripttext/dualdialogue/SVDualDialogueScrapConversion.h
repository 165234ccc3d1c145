#pragma once

class SVEmbeddedRef;
class SVFontDesc;
class SVGalleyScrapText;
class SVGalleyText;
class SVSPText;

// Dual dialogues that arrive in scraps. Scrap bytes come from any program, so every dual dialogue
// of a scrap is read before the paste changes anything: a damaged record, or a column that holds a
// dual dialogue itself, raises "Corrupted file" and nothing is pasted.
// - A scrap written with stream version 11 or below holds dual dialogues of the older form
//   (plain-text columns): each is read as of that version and written back into its record in the
//   current form (ConvertOlderDualDialogues).
// - A newer scrap's dual dialogues are read as they are (CheckDualDialogues).
// - After the paste of a newer scrap, each pasted dual dialogue is finished in the script text
//   (FinishPastedDualDialogue): both columns take the revision mark when it defines anything, the
//   alternates of the columns' paragraphs are made again in the script as for the pasted
//   paragraphs, the object is written back and takes the mark on its two characters, and its
//   paragraph takes the larger first-paragraph spacing of the two columns.
void ConvertOlderDualDialogues(SVGalleyText& text, int streamVersion);
void CheckDualDialogues(const SVGalleyText& text);
void FinishPastedDualDialogue(SVSPText& text, SVGalleyScrapText& scrap, SVEmbeddedRef& object, int offset,
                              const SVFontDesc& revision);
