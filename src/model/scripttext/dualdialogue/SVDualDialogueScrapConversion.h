#pragma once

class SVEmbeddedRef;
class SVGalleyText;
class SVSPText;

// Dual dialogues that arrive in scraps. A scrap written with stream version 11 or below holds
// dual dialogues of the older form (plain-text columns): each is read as of that version and
// written back into its record in the current form before the paste. After a paste, or when a
// text rewrites its objects, a dual dialogue is written again in the current form with the text
// as its owner, and the engine takes its new size. Damaged records raise "Corrupted file".
void ConvertOlderDualDialogues(SVGalleyText& text, int streamVersion);
void RewriteDualDialogue(SVSPText& text, SVEmbeddedRef& object, int offset);
