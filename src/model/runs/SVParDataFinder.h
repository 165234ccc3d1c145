#pragma once

#include "model/runs/SVParDataObject.h"

#include <string>
#include <vector>

class SVSPParagraphDataMgr;

// The paragraphs that carry a data string of one kind (0 scene number, 1 label, 2 bookmark), in
// text order, for the go-to window and the bookmark commands: collect them, go to one, step to
// the next or previous, and write an edited list back.
class SVParDataFinder {
public:
    explicit SVParDataFinder(int kind) : mKind(kind) {}

    int GetKind() const { return mKind; }
    std::vector<SVParDataObject>& GetObjects() { return mObjects; }
    const std::vector<SVParDataObject>& GetObjects() const { return mObjects; }

    // One object per paragraph whose string of the kind is not empty: the string and the
    // paragraph's start.
    void Collect(SVSPParagraphDataMgr& manager);
    // Selects the whole paragraph at the object's position and scrolls it into view; a paragraph
    // of hidden outline text (class type Outline) makes the text show hidden text first. False
    // when the position lies outside the text.
    bool GoTo(SVSPParagraphDataMgr& manager, const SVParDataObject& object);
    // The same for the first object of that name; false when there is none.
    bool GoTo(SVSPParagraphDataMgr& manager, const std::string& name);
    // Goes to the first object after the selection's start (forward, 0) or the last before it
    // (backward, 1); false when there is none.
    bool Next(SVSPParagraphDataMgr& manager, int direction);
    // Empties the string of the kind on every paragraph, then gives each object's paragraph the
    // object's name.
    void Commit(SVSPParagraphDataMgr& manager) const;

private:
    int mKind;
    std::vector<SVParDataObject> mObjects;
};
