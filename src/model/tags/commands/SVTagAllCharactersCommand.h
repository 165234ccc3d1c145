#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/kernel/SVUUID.h"
#include "core/services/commands/SVCommand.h"

#include <set>
#include <string>
#include <vector>

class SVGalleyText;
class SVScript;
class SVTagManager;

// Script → Tag All Characters: in every scene (and in the text before the first scene heading),
// the first cue of each character is tagged with the character's definition in the cast-members
// category, made when missing (the upper-cased name). Cues inside a dual dialogue are tagged in
// their column. The whole run is one undo step, "Tag Characters"; every definition is found or
// made before any text is tagged. Made for one call on the script of a script document.
class SVTagAllCharactersCommand : public SVCommandImp {
public:
    static constexpr int kCommandID = 2208;
    static constexpr int kUndoAction = 1087;

    explicit SVTagAllCharactersCommand(SVScript* script) : mScript(script) {}

    // False without a script or script text; otherwise tags and answers true.
    bool Execute() override;
    // Enabled exactly while tag mode is on; answers that state.
    bool Update(SVCommandUIObject& uiObject) override;

    // Where a cue's name stands in its paragraph's text (UTF-8): the name is what precedes the
    // first "(", without the blanks (tab, carriage return, space) at either end. The range counts
    // UTF-16 units from the paragraph's start; empty when the name is.
    static SVGenericRange<int> FindCharacterName(const std::string& paragraph, std::string& name);

private:
    struct PendingTag {
        int dualDialogue = -1; // the dual dialogue's position in the script text, or -1
        bool leftColumn = false;
        SVUUID definition;
        SVGenericRange<int> range;
    };
    struct Pass {
        std::set<std::string> names;
        int columnOf = -1; // the dual dialogue whose column the walk is in
        SVGalleyText* column = nullptr;
        bool leftColumn = false;
    };

    void WalkRange(const SVGenericRange<int>& range, SVTagManager& manager, const SVUUID& cast,
                   std::vector<PendingTag>& pending);

    SVScript* mScript;
};
