#pragma once

#include "model/textcommands/SVGalleyCmdHandler.h"

#include <vector>

class SVScene;
class SVScript;

// The command handler of a script: whole-scene delete, copy, cut and paste, the target script
// length, and the script's text commands. The script is borrowed; without one nothing happens.
class SVScriptCmdHandler : public SVGalleyCmdHandlerWithImages {
public:
    static constexpr int kDeleteScenesUndo = 1000;
    static constexpr int kCutScenesUndo = 1004;
    static constexpr int kPasteScenesUndo = 1005;

    explicit SVScriptCmdHandler(SVScript* script);

    // The script's text.
    SVGalleyText* GetText() const override;

    // Deletes the scenes as one undo step.
    void DeleteScenes(const std::vector<SVScene>& scenes);
    // Puts the scenes' text on the cleared clipboard in the order given (with the Galley scrap and
    // plain text), and the scene scrap beside it.
    void CopyScenes(const std::vector<SVScene>& scenes);
    // CopyScenes, then deletes them, as one undo step.
    void CutScenes(const std::vector<SVScene>& scenes);
    // The clipboard's scenes pasted after the scene at the index, as one undo step; nothing when
    // the clipboard holds none. A damaged scene scrap changes nothing and throws "Corrupted file".
    void PasteScenes(int index);
    // Asks for the target script length (SVTargetScriptLengthCommand).
    void TargetScriptLength();
    // Enabled; answers true.
    bool UpdateTargetScriptLengthCommand(SVCommandUIObjectImp* ui);

private:
    SVScript* mScript;
};
