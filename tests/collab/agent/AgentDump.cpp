/*
 * Turns a writer's copy into plain text that can be compared with another copy's. AgentDump writes
 * into one string stream in a fixed order: paragraphs, dual dialogues, notes, boards (when the
 * script is an SVScript) and writers. The shared Dump functions fill most of it, while the dual
 * dialogue lines are built here from the offsets that AgentDualDialogues finds.
 */
#include "AgentDump.h"

#include "model/collab/scripttext/CollabTextDump.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include "core/text/ranges/SVRangeSpec.h"

#include <memory>
#include <sstream>
#include <vector>

std::vector<int> AgentDualDialogues(const SVSPText& text)
{
    std::vector<int> offsets;
    // An object takes two characters, which both answer it.
    for (int at = 0; at < text.GetTextSize(); ++at)
        if (text.GetEmbeddedRef(at).GetKind() == kEmbeddedDualDialogue) {
            offsets.push_back(at);
            // Steps over the object's second character, so an object at 10 and 11 gives the single
            // offset 10.
            ++at;
        }
    return offsets;
}

std::string AgentDump(SVSPText& text)
{
    std::ostringstream out;
    DumpParagraphs(text, out);
    // The dual dialogues: the one open for editing, and each closed one's two columns.
    if (text.IsDualDialogueInEdit()) {
        const SVGenericRange<int> open = text.GetDualDialogueInEdit().range;
        out << "dual in edit " << open.start << "-" << open.end << "\n";
    }
    for (const int offset : AgentDualDialogues(text)) {
        out << "dual at " << offset;
        // The object made from the record is held until its columns are read; one that is not a
        // dual dialogue leaves just its offset on the line.
        const std::unique_ptr<SVEmbeddedRef> object = SVEmbeddedRef::FromRecord(text.GetEmbeddedRef(offset).GetRecord());
        if (const auto* dual = dynamic_cast<const SVEmbeddedDualDialogue*>(object.get()))
            for (SVGalleyText* column : {dual->GetLeftText(), dual->GetRightText()})
                if (column)
                    out << " | " << column->GetText(SVRangeSpec(0, column->GetTextSize()), 0, 0, 0, 0);
        out << "\n";
    }
    DumpNotes(text, out);
    if (const auto* script = dynamic_cast<const SVScript*>(text.GetScript()))
        DumpBoards(*script, out, true);
    DumpWriters(text, out);
    return out.str();
}
