#pragma once

#include <string>
#include <vector>

class SVSPText;

// The canonical dump of a writer's copy, one line per thing, as every copy of one session must
// show it: each paragraph (element, text, tracked additions and deletions by writer id, its
// alternates), the dual dialogues (the one open for editing, each closed one's columns), the notes (id, title, writer, anchor), the boards (items by id with their
// rectangles, colours and values; the Arcway's lanes) and the writer list. Selections and view
// state are left out.
std::string AgentDump(SVSPText& text);

// The offsets of the closed dual dialogues, in text order.
std::vector<int> AgentDualDialogues(const SVSPText& text);
