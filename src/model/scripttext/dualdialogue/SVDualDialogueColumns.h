#pragma once

#include <vector>

class SVGalleyText;
class SVSPText;
class SVEmbeddedDualDialogue;

// The dual dialogues whose column texts were handed out to the script text's walks and setters
// (SVSPText's column source): the object at an offset is kept, so that the columns stay valid
// while the caller works on them and a refit writes those very columns back. An entry is found
// again only for the same text (by its identity), offset, record and record bytes; a few are
// kept, the oldest dropped first. Main thread only.
class SVDualDialogueColumns {
public:
    SVDualDialogueColumns() = delete;

    // The left and right column texts of the dual dialogue at the offset; none when there is none.
    static std::vector<SVGalleyText*> Columns(SVGalleyText& text, int offset);
    // The kept object of the offset, made from the record when none is kept; null when no dual
    // dialogue sits there.
    static SVEmbeddedDualDialogue* ObjectAt(SVSPText& text, int offset);
    // Where a column text handed out above lies while its object is kept: the offset of its dual
    // dialogue in the owner and whether it is the left column. False for any other text. Makes no
    // object, so the columns callers work on stay.
    static bool Locate(const SVGalleyText* column, const SVSPText& owner, int& offset, bool& left);
    // Measures the object at the offset again, writes its record and gives the engine its bounds.
    static void Refit(SVSPText& text, int offset);
    static void Clear();
};
