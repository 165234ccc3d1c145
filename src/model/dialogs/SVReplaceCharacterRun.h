#pragma once

#include <string>
#include <vector>

class SVReplaceCharacterDlg;
class SVScript;

// The rules of the Replace Character window over one script, apart from its widgets: the cast it
// offers, and what OK does with the chosen name and the typed one. The script is not owned.
class SVReplaceCharacterRun {
public:
    static constexpr char kNameExistsMessage[] =
        "A character with that name already exists in your script. Continuing with the rename may result in "
        "loss of data.";

    // What OK leads to.
    enum class Outcome {
        kUnchanged, // a blank new name, or the old one in other capitals: the window closes, nothing changes
        kKeptOpen,  // the writer cancelled the name-exists alert: the window stays with its contents
        kRenamed,   // the rename ran: the window closes
    };

    explicit SVReplaceCharacterRun(SVScript& script) : mScript(script) {}

    // The names of the script's whole cast (speaking or not), sorted by name: what both cast
    // pop-ups (this window's and the character picker's) offer.
    static std::vector<std::string> CastNames(SVScript& script);
    // Without leading and trailing blanks, tabs and carriage returns.
    static std::string TrimName(const std::string& typed);

    // Renames the cast member named the old name (any case) to the typed name, trimmed. A name
    // another member already has asks first (OK goes on and merges the two, leaving the
    // highlighting as it was); a new name gives every highlighting entry that names the old
    // character a twin under the new name in capitals, with the same switch and colour.
    // The renamer does the rename everywhere in the script's document.
    Outcome Rename(SVReplaceCharacterDlg& renamer, const std::string& oldName, const std::string& typedName);

    // The twins of the highlighting entries whose names hold the old name, appended after every
    // entry the script had (the speaking characters' entries made first); nothing is stored when
    // no entry holds it.
    void AddHighlightingTwins(const std::string& oldName, const std::string& newName);

private:
    SVScript& mScript;
};
