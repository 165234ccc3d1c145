#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "model/cuewise/base/SVCuewisePreferences.h"

#include <string>
#include <vector>

class SVCharacter;
class SVNameObject;
template <class Base>
class SVBaseListAdapter;

class SVCuewiseWindow;
class SVSPText;
class SVTextKeyEvent;

// The process-wide Cuewise manager as the script text's typing and the script pane's key handlers
// see it: a look at each key before it is typed and after, the element changes, the three
// switches of completion while typing, and the session the navigation keys go to. The Cuewise
// subsystem installs the manager; until then there is none, nothing answers and Cuewise is off.
//
// Its public fields are the Cuewise preferences (SVCuewisePreferences), which everyone reads and
// writes directly. The manager's own Reset (hide the list, end the session) hides the
// singleton's static Reset, which stays reachable as SVAbstractSingleton<SVCuewiseMgr>::Reset.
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

    // Session states.
    static constexpr int kIdle = 0;
    static constexpr int kMatching = 1;
    static constexpr int kElementChooser = 2;
    static constexpr int kAlternates = 3;

    // The state of the current session; kIdle when there is none.
    virtual int GetSessionState() const = 0;
    // Makes the session of the element class type current for the text.
    virtual void SelectSession(SVSPText* text, int classType) = 0;
    // A navigation key while the session is idle; true when the manager consumed it.
    virtual bool HandleNavigationKey(SVTextKeyEvent& event) = 0;
    // Ends the current session; with accept the rest of the match is inserted first.
    virtual void EndSession(bool accept) = 0;
    // The list window; null when there is none.
    virtual SVCuewiseWindow* GetListWindow() = 0;
    // Hides the list window and resets the current session, if any.
    virtual void Reset() = 0;
};
