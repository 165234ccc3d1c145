#pragma once

#include "model/elements/SVElementList.h"
#include "model/scripttext/undo/SVScrivoraGalleyUndo.h"

#include <memory>
#include <string>

class SVScript;
class SVSPDocument;

// The undo step of replacing a script's element list: the text's records of the paragraphs that
// changed element, and the list as it was. Undone, the paragraphs take their elements back and the
// script its former list, restyled; redone, the same the other way round.
class SVReplaceElementsUndo : public SVScrivoraGalleyUndo {
public:
    static constexpr int kKind = 7;
    static constexpr char kName[] = "Elements";

    SVReplaceElementsUndo(SVSPText& text, SVScript& script);
    std::unique_ptr<SVUndoObject> Perform() override;
    std::string GetName() const override { return kName; }
    bool IsEmpty() const override { return false; }

    // The document takes the list as one undo step (its paragraphs restyled, the document marked
    // modified); without a script nothing changes and the answer is false.
    static bool ReplaceElements(SVSPDocument& document, const SVElementList& elements);

private:
    SVScript& mScript;
    SVElementList mBefore;
};
