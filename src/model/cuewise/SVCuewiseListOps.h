#pragma once

#include "model/cuewise/base/SVCuewiseListKinds.h"

#include <string>
#include <vector>

class SVCharacter;
class SVCharacterDataMgr;
class SVSPText;

// What the Cuewise manager does to the lists of a script text: learning the parts of a finished
// paragraph, adding a character, an extension or a location, rebuilding a list from the script
// and replacing a list. The manager's operations of the same names call these; the tally of its
// character session, when it has one, is passed in (null: none).
class SVCuewiseListOps {
public:
    // String resource of the reserved location text that is never learned.
    static constexpr int kReservedLocationString = 7301;

    // Whether the Characters list holds the cue's name (before "(", trimmed) ignoring case.
    static bool HasCharacter(const SVSPText& text, const std::string& cue);
    // Adds the name to the text's Characters list: a copy of the first record of the previous
    // characters with that name ignoring case (unless the list holds one of equal length equal
    // ignoring case), else a new character with only the name when no entry equals it ignoring
    // case. Nothing for an empty name.
    static void AddCharacterFrom(const std::string& name, SVSPText& text, const std::vector<SVCharacter>& previous);
    static void AddCharacter(const std::string& name, SVSPText& text);
    // Nothing when the extension, quotes straightened, equals the continued marker ignoring case.
    static void AddExtension(const std::string& extension, SVSPText& text);
    // Nothing when empty or equal ignoring case to the reserved location text.
    static void AddLocation(const std::string& location, SVSPText& text);

    // Adds the parts of a finished paragraph of the element class type (2 Scene Heading,
    // 4 Character, 7 Transition; other types add nothing) to their lists. A learned scene heading
    // sends the "Writing Activity" usage message with the paragraph's and the text's identifiers
    // only; a learned cue counts one dialogue in the tally.
    static void LearnParagraph(const std::string& paragraph, SVSPText& text, int classType, SVCharacterDataMgr* tally);

    // Rebuilds one list, or all six for kAll, from the paragraphs of the element that feeds it,
    // most frequent part first (the Characters list then adds the cast's silent names).
    static void RebuildLists(SVSPText& text, SVCuewiseListNumber number);
    // Empties the list and adds the names in order as learning adds them: duplicates ignoring case
    // are dropped, and kept character names keep their records. A given tally is synchronised with
    // a new Characters list.
    static void ReplaceList(SVSPText& text, const std::vector<std::string>& names, SVCuewiseListNumber number,
                            SVCharacterDataMgr* tally);

    // The reserved location text of the string resources.
    static std::string ReservedLocation();
};
