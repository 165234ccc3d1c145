#pragma once

#include "model/find/SVFindReplaceCommon.h"

#include <string>
#include <utility>
#include <vector>

class SVScene;
class SVScript;
class SVSPText;
class SVTextInterface;

// Renames a character everywhere the name is written in the script's document: script notes,
// Cuewise lists, header and footer, the document's rich text, dual dialogues, omitted scenes,
// alternates, scene titles, summaries and per-character texts, the script text and the board
// list items; then the script's own rename bookkeeping. One pass in one change batch of the
// script text, with every notification held back except "Doc Modified" (the rename marks the
// document modified); the rename cannot be undone, so the document's undo stacks are emptied.
// Nothing happens in a document secured against edits. The script is not owned.
class SVReplaceCharacterDlg : public SVFindReplaceCommon {
public:
    static constexpr char kSceneSeparator[] = "\n---\n";

    // (cast name, renamed cast name) of one scene.
    using RenamePairs = std::vector<std::pair<std::string, std::string>>;

    explicit SVReplaceCharacterDlg(SVScript* script) : mScript(script) {}
    ~SVReplaceCharacterDlg() override;

    // RenameEverywhere, then the script's rename of the character.
    void ReplaceCharacter(const std::string& oldName, const std::string& newName, bool merge, SVTextInterface* text);
    // The rename over every store; nothing unless the text is the script text.
    // Answers whether the rename ran.
    bool RenameEverywhere(const std::string& oldName, const std::string& newName, bool merge, SVTextInterface* text);

    // Every omitted scene of the text, each embedded object visited in turn.
    void RenameInOmittedScenes(const std::string& oldName, const std::string& newName, SVSPText& text);
    // The text of every alternate, in ascending id order.
    void RenameInAlternates(const std::string& oldName, const std::string& newName, SVSPText& text);
    // Every scene's title, summary and per-character texts.
    void RenameInScenes(const std::string& oldName, const std::string& newName, bool merge);
    // The (cast name, renamed) pairs of the names of the scene's cast list the rename changes.
    RenamePairs CollectRenamedCastNames(const SVScene& scene, const std::string& oldName,
                                        const std::string& newName) const;
    // One scene; true when anything was stored.
    bool RenameInScene(const SVScene& scene, const RenamePairs& pairs, const std::string& oldName,
                       const std::string& newName, bool merge);
    // Every item of every list of the script's list manager: its formatted text and its title.
    void RenameInListItems(const std::string& oldName, const std::string& newName);

private:
    SVScript* mScript;
};
