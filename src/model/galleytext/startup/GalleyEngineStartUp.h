#pragma once

// The text engine's life in the program. Start-up makes the memory manager (no byte limit) and
// the engine globals every document is made from, puts the program's format procedures into the
// globals' default formats, registers the embedded-object handling and the read hooks for
// foreign text and missing fonts, and keeps the engine's
// highlight fill in step with the colour theme. Shut-down releases the globals and every block
// of the memory manager; it is the last step, after every text is gone.
//
// A second start-up does nothing, as does a shut-down without start-up. A shut-down while a
// text still holds a document raises SVAssert in debug builds; release builds leave the engine
// running then, so that the text never reaches freed memory. Main thread only.
void GalleyEngineStartUp();
void GalleyEngineShutDown();
// Drops the texts that the program keeps for reuse (the measuring copies and kept objects of dual
// dialogues); shut-down does it first. Main thread only.
void GalleyEngineReleaseCaches();
