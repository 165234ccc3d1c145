#pragma once

#include "core/geometry/SVGenericRange.h"
#include "model/cast/SVCastList.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

class SVGalleyText;
class SVScene;
class SVScript;

// The cast-list rules of one script: a scene's cast list built from its text (the speakers of its
// dual dialogues, then its Character cues, then the non-speaking names stored with it), the
// script's cast list, membership questions, the check of a name before it is added, a name for a
// new character, the undoable edits of non-speaking names, and the conversion of Cast List
// paragraphs when the automatic cast-list settings are applied. A small value made on the stack
// over a script it does not own; the operations leave it unchanged. Main thread only.
class SVCastListUtils {
public:
    // Undo action codes: an edit of the cast lists of a set of scenes, and a non-speaking name
    // taken out of several scenes. Each affected scene's heading offset goes to the step as undo
    // data of the code.
    static constexpr int kSceneCastListsActionID = 1021;
    static constexpr int kRemoveNonSpeakingActionID = 1022;
    static constexpr char kNewCharacterBase[] = "NEW CHARACTER";

    explicit SVCastListUtils(SVScript* script) : mScript(script) {}

    // The scene's cast list from its text and its stored non-speaking names, unsorted: the
    // speakers of the dual dialogues, then the cue speakers by first cue, then the stored names
    // that do not speak. An omitted scene's speakers come from the text its object holds.
    SVCastList BuildSceneCastList(const SVScene& scene) const;
    // Every scene's cast list merged in scene order (a name keeps its first place and speaks when
    // it speaks anywhere), after the pending scenes were brought up to date. Without scenes, every
    // Character paragraph's text as it stands, not speaking.
    SVCastList GetScriptCastList() const;

    // The first member named exactly so speaks / does not speak.
    bool IsSpeakingInScene(const std::string& name, const SVScene& scene) const;
    bool IsNonSpeakingInScene(const std::string& name, const SVScene& scene) const;
    // A member has the name ignoring case.
    bool SceneHasCharacter(const std::string& name, const SVScene& scene) const;
    // A member has the upper-cased name exactly.
    bool IsCharacterInScene(const std::string& name, const SVScene& scene) const;
    // True when the name may be added to the scene. A blank name or one the scene lists is
    // refused: an alert is queued and false answered at once; the callback (when given) runs when
    // the alert closes.
    bool ValidateCharacterInScene(const std::string& name, const SVScene& scene,
                                  const std::function<void()>& onRefused) const;
    // "NEW CHARACTER", or that text, a blank and one more than the highest number a scene's name
    // carries after it.
    std::string GetNewCharacterName(const SVScene& scene) const;

    // ---- edits (each posts "scene properties changed" with the scene's heading offset) ----
    // Adds the name, not speaking, as one undo step; the name is not checked here.
    void AddNonSpeakingCharacter(const std::string& name, const SVScene& scene) const;
    // Takes out the stored non-speaking name (any case); a speaking one stays. False when the
    // scene stores no such name.
    bool RemoveNonSpeakingCharacterFromScene(const std::string& name, const SVScene& scene, bool recordUndo) const;
    // From every scene that stores it, as one undo step, then "Cast List Changed"; false (and
    // nothing posted) when no scene stores it.
    bool RemoveNonSpeakingCharacterFromScript(const std::string& name) const;
    // Renames the member (both names upper-cased); false when the new name is already in the
    // scene or the old one is not.
    bool RenameCharacterInScene(const std::string& oldName, const std::string& newName, const SVScene& scene,
                                bool recordUndo) const;

    // The base, or the base, a blank and one more than the highest number that follows the base
    // in a name that starts with it (a name with no number after the base counts as 1). Numbers
    // are read as decimal after white space, clamped, and the result never wraps.
    static std::string MakeUniqueName(const std::vector<std::string>& names, const std::string& base);

    // ---- order ----
    static void SortAlphabetically(SVCastList& castList);
    // By the script's custom order; names not in it keep their order after the listed ones.
    void SortByCustomOrder(SVCastList& castList) const;
    // By the script's sort option: its custom order for option 2, else the list's own sort.
    void SortBySortOption(SVCastList& castList) const;

    // ---- names in a text ----
    // The name of each column's first paragraph for every dual dialogue starting in the range, in
    // text order (left before right; an empty first paragraph gives an empty name).
    std::vector<std::string> GetNamesFromDualDialogueInRange(const SVGalleyText* text,
                                                             const SVGenericRange<int>& range) const;
    // The cleaned name of each Character paragraph (the script's Character element) starting in
    // the range, in text order; empty names are left out.
    std::vector<std::string> GetNamesFromCharacterCuesInRange(const SVGalleyText* text,
                                                              const SVGenericRange<int>& range) const;
    // The cleaned text of the text's first paragraph.
    static std::string GetFirstParagraphName(const SVGalleyText& text);

    // Applies the page layout's automatic cast-list settings to the paragraphs: with generate
    // and another element than "Cast List", Cast List paragraphs become General and that
    // element's paragraphs become Cast List; without generate, Cast List paragraphs become General.
    void ApplyAutoCastListSettings(bool generate, const std::string& castListElement) const;

private:
    void AddSceneTextNames(SVCastList& castList, const SVScene& scene) const;
    void AddOmittedSceneNames(SVCastList& castList, const SVScene& scene) const;
    void AddNamesFromTextRange(SVCastList& castList, const SVScene& scene, const SVGalleyText* text,
                               const SVGenericRange<int>& range) const;
    void AddSpeakingNames(SVCastList& castList, const SVScene& scene, const std::vector<std::string>& names,
                          std::set<std::string>& taken) const;
    static void MergeCastLists(SVCastList& target, const SVCastList& source);
    void ConvertParagraphs(const std::string& from, const std::string& to) const;
    void PostSceneChanged(const SVScene& scene) const;

    SVScript* mScript;
};

