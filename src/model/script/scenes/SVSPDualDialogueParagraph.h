#pragma once

#include "core/geometry/SVGenericRange.h"
#include "model/elements/SVElement.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include <memory>
#include <string>

class SVGalleyText;
class SVSPText;

// A paragraph inside a dual dialogue: the offset of the dual-dialogue object in the script text,
// the column, and the paragraph's start in the column text. Made from (position, script text) it
// loads the object at the position and stands for the first paragraph of the left column;
// Next walks the left column's paragraphs, then the right column's, then gives the end mark.
// Handles made from one another share the loaded object. Main thread only.
class SVSPDualDialogueParagraph {
public:
    // The end mark.
    SVSPDualDialogueParagraph() = default;
    // The first paragraph of the left column of the dual dialogue at the position; the end mark
    // when none is there.
    SVSPDualDialogueParagraph(int position, SVSPText& text);

    bool IsEnd() const { return !mObject; }
    // The object's offset in the script text; -1 for the end mark.
    int GetPosition() const { return mObject ? mPosition : -1; }
    SVEmbeddedDualDialoguePartition GetPartition() const { return mPartition; }
    SVEmbeddedDualDialogue* GetDualDialogue() const { return mObject.get(); }
    // The column text that holds the paragraph; null for the end mark.
    SVGalleyText* GetColumnText() const;
    // In the column text, with the paragraph mark; {0, 0} for the end mark.
    SVGenericRange<int> GetRange() const;
    // Without its paragraph mark.
    std::string GetText() const;
    // The element of the script text's elements for the paragraph's style; null when none.
    const SVElement* GetElement() const;
    SVElement::ClassType GetClassType() const;
    SVSPDualDialogueParagraph Next() const;

    bool operator==(const SVSPDualDialogueParagraph& other) const;
    bool operator!=(const SVSPDualDialogueParagraph& other) const { return !(*this == other); }

private:
    SVSPText* mText = nullptr;
    std::shared_ptr<SVEmbeddedDualDialogue> mObject;
    int mPosition = -1;
    SVEmbeddedDualDialoguePartition mPartition = kDualDialogueLeft;
    int mOffset = 0;
};
