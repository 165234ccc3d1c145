#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "model/cuewise/base/SVCuewisePreferences.h"

#include <string>
#include <vector>

class SVCharacter;
class SVNameObject;
template <class Base>
class SVBaseListAdapter;

class SVSPText;
class SVTextKeyEvent;

// The process-wide Cuewise manager as the script text's typing sees it: a look at each key
// before it is typed and after, the element changes, and the three switches of completion
// while typing. The Cuewise subsystem installs the manager; until then there is none, nothing
// answers and Cuewise is off.
//
// Its public fields are the Cuewise preferences (SVCuewisePreferences), which everyone reads and
// writes directly.
class SVCuewiseMgr : public SVAbstractSingleton<SVCuewiseMgr>, public SVCuewisePreferences {
public:
    // Appends a named object with the name unless the name is empty or an entry equals it
    // ignoring case; true when appended.
    static bool AddIfAbsent(const std::string& name, SVBaseListAdapter<SVNameObject>& list);
    // A find and replace of the script reaching the lists: every character whose name holds the
    // found text (compared by code point ignoring case) is renamed by the word replacement; when
    // any was, the replacement is applied once to the other five lists and the characters are
    // sorted by name ignoring case. Nothing for an empty find text.
    static void ReplaceInCharacterList(const std::string& find, const std::string& replace, SVSPText& text,
                                       std::vector<SVCharacter>& characters);
    // The replacement on every entry of SceneIntros, Locations, Transitions, TimesOfDay and
    // Extensions, in that order.
    static void ReplaceInLists(const std::string& find, const std::string& replace, SVSPText& text);

    // True when the manager consumed the key (it is then not typed).
    virtual bool HandleKeyDown(SVTextKeyEvent& event) = 0;
    virtual void HandleCharTyped(SVTextKeyEvent& event) = 0;
    // The element of the text's current paragraph changed.
    virtual void ElementChanged(SVSPText& text) = 0;
    virtual bool IsSceneHeadingOn() const = 0;
    virtual bool IsTransitionOn() const = 0;
    virtual bool IsCharacterOn() const = 0;
};
