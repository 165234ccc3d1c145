#pragma once

#include "model/script/SVScriptUndo.h"
#include "model/tags/undo/SVTagUndoAtom.h"

#include <deque>
#include <memory>
#include <string>

// One undo step of a script's tag data. While it records, the tag manager reports every change
// before making it; the step keeps each report as an atom. Performing the step replays the atoms
// newest first, and the atoms they answer make the step that takes the perform back.
//
// Action codes 1077 to 1087 name a step of its own ("Add Tag Category" … "Tag Characters"); 1088
// is the nameless tags step nested in a text step (a paste that brings tags). A step that
// recorded nothing is empty and is not kept.
class SVTagsUndo : public SVScriptUndo {
public:
    static constexpr int kFirstAction = 1077;
    static constexpr int kTagCharactersAction = 1087;
    static constexpr int kNestedInTextAction = 1088;

    SVTagsUndo(int actionID, SVScript& script) : SVScriptUndo(actionID, script) {}
    ~SVTagsUndo() override;

    std::unique_ptr<SVUndoObject> Perform() override;
    std::string GetName() const override;
    // A report of the tag manager: the code and its record (SVTagUndoRecords.h); other codes are
    // ignored.
    void Notify(int code, void* data) override;
    bool IsEmpty() const override { return mAtoms.empty(); }

    std::size_t GetAtomCount() const { return mAtoms.size(); }

    // Makes the script give a tags step for each of the codes 1077 to 1088.
    static void Install(SVScript& script);

private:
    std::deque<std::unique_ptr<SVTagUndoAtom>> mAtoms;
};
