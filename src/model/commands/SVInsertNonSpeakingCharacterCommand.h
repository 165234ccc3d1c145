#pragma once

#include "core/services/commands/SVCommand.h"

#include <string>

class SVScene;
class SVScript;

// "Insert Non-Speaking Character" (1211) from the script view: proposes a name (the selection's
// first line, or a new character's name), asks for the final one in an input dialog that refuses
// blank names and names already in the scene, and adds it, upper-cased and not speaking, to the
// scene holding the selection start, as one undo step.
class SVInsertNonSpeakingCharacterCommand : public SVCommandImp {
public:
    static constexpr int kCommandID = 1211;
    static constexpr char kTitle[] = "Insert Non-Speaking Character";
    static constexpr char kPrompt[] = "Non-Speaking character name:";

    // The script is not owned and may be null.
    explicit SVInsertNonSpeakingCharacterCommand(SVScript* script) : mScript(script) {}

    // False, showing nothing, without a script or without a scene at the selection start.
    bool Execute() override;
    // Enabled when the selection overlaps exactly one scene.
    bool Update(SVCommandUIObject& uiObject) override;

    // The selected text up to its first line break; a new character's name when none is selected.
    virtual std::string GetDefaultName(const SVScene& scene) const;
    // The scene holding the selection start; the empty scene when there is none.
    virtual SVScene GetTargetScene() const;

protected:
    SVScript* GetScript() const { return mScript; }

private:
    void AskForName(const std::string& name, const SVScene& scene) const;

    SVScript* mScript;
};
