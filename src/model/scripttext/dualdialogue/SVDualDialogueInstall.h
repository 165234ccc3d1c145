#pragma once

// Makes dual dialogues known to the script texts: records of kind 3 read back as
// SVEmbeddedDualDialogue, the script-text handler serves them, script texts made from now on
// reach their columns, and font changes refit them. Removing it undoes all that and drops what
// the objects keep (measuring copies, kept objects). The engine start-up calls both.
void InstallDualDialogueObjects();
void RemoveDualDialogueObjects();
