#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "model/cuewise/base/SVCuewisePreferences.h"

#include "core/geometry/SVGenericPoint.h"

#include <string>
#include <vector>

class SVCharacter;
class SVElement;
class SVTextMouseEvent;
class SVNameObject;
template <class Base>
class SVBaseListAdapter;

class SVCuewiseWindow;
class SVSPText;
class SVTextKeyEvent;

// The process-wide Cuewise manager: it completes character names, extensions, scene intros,
// locations, times of day and transitions while the writer types, offers the element chooser on
// an empty paragraph and shows the alternates of a line. The script text calls it before and after
// every typed key, the script pane's key handlers with the navigation keys. The application's
// launch step installs the implementation (SVCuewiseMgrImp::Install) and calls Initialize; until
// then there is none, nothing answers and Cuewise is off.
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

    // ---- the typing hooks, the element and the session ----

    // Recomputes the list, prefix and best match of the current session and shows them.
    virtual void UpdateMatches(bool force) = 0;
    // At a completion point of the session's parser, the list for the session's prefix; true when
    // it shows.
    virtual bool ShowListAtCaret(SVTextKeyEvent& event) = 0;
    // The element of the text's current paragraph changed.
    virtual void ElementChanged(SVSPText& text) = 0;
    // Accepts what the list offers, by the session's state.
    virtual void AcceptChoice(bool byKey) = 0;
    // Closes the list or erases the inline match without accepting.
    virtual void Cancel() = 0;
    // After the key was typed.
    virtual void HandleCharTyped(SVTextKeyEvent& event) = 0;
    // Before the key is typed; true when the manager consumed it (it is then not typed).
    virtual bool HandleKeyDown(SVTextKeyEvent& event) = 0;
    // The writer clicked in a script text.
    virtual void SetCurrentElement(const SVTextMouseEvent& event) = 0;
    // Fills the list window with the session's list at the caret filtered by the prefix; true
    // when something is left and the window shows.
    virtual bool ShowListFor(const std::string& prefix) = 0;
    virtual void HideList() = 0;
    // Ends the current session; with accept the rest of the match is inserted first.
    virtual void EndSession(bool accept) = 0;
    // The text that accepting would add after the typed text.
    virtual std::string GetCompletionText(const std::string& typed) = 0;
    // The caret paragraph of the session's text, without its end mark.
    virtual std::string GetTypedText() = 0;

    // Session states.
    static constexpr int kIdle = 0;
    static constexpr int kMatching = 1;
    static constexpr int kElementChooser = 2;
    static constexpr int kAlternates = 3;

    // The state of the current session; kIdle when there is none.
    virtual int GetSessionState() const = 0;
    // Nothing without a current session.
    virtual void SetSessionState(int state) = 0;
    // Where the list window's top left corner goes, in screen points (y grows downwards).
    virtual SVGenericPoint<int> GetListWindowPosition() = 0;
    // Stores the origin of the list window rectangle; its size stays.
    virtual void SetListWindowOrigin(const SVGenericPoint<int>& origin) = 0;
    // Binds the current session to the text; for Scene Heading and Character elements the title
    // of the session's current list, else empty.
    virtual std::string GetListTitle(SVSPText* text, SVElement* element) = 0;
    // Reads the preferences and makes the list window; once, at launch.
    virtual void Initialize() = 0;

    // ---- the lists ----

    virtual bool HasCharacter(SVSPText* text, const std::string& cue) = 0;
    virtual void LearnParagraph(const std::string& paragraph, SVSPText* text, int classType) = 0;
    // One list (1 to 6) or all six (7) rebuilt from the script.
    virtual void RebuildLists(SVSPText* text, int listNumber) = 0;
    // Inserts a chosen entry after the part of it that is already typed.
    virtual void InsertChoice(const std::string& choice) = 0;
    // Whether completion is on for the event's element.
    virtual bool IsEnabledFor(const SVTextKeyEvent& event) = 0;
    // Makes the session of the element class type current for the text.
    virtual void SelectSession(SVSPText* text, int classType) = 0;
    // The session for the element at the text's selection, and the inline match drawn again.
    virtual void RefreshSession(SVSPText* text) = 0;
    virtual void ReplaceList(SVSPText* text, const std::vector<std::string>& names, int listNumber) = 0;
    virtual bool IsListVisible() = 0;
    // The list window; null when there is none.
    virtual SVCuewiseWindow* GetListWindow() = 0;
    // A navigation key while the session is idle; true when the manager consumed it.
    virtual bool HandleNavigationKey(SVTextKeyEvent& event) = 0;
    // Hides the list window and resets the current session, if any.
    virtual void Reset() = 0;
    // The list index of the current session; -1 without one.
    virtual int GetListIndex() const = 0;
    virtual void SetListIndex(int index) = 0;
    // The list that applies at the caret, asked of the current session; -1 without one.
    virtual int ComputeListIndex() = 0;
    // The name of the event's element; empty without one.
    virtual std::string GetElementName(const SVTextKeyEvent& event) = 0;
    virtual void AddCharacter(const std::string& name, SVSPText* text) = 0;
    virtual void AddCharacterFrom(const std::string& name, SVSPText* text, const std::vector<SVCharacter>& previous) = 0;

    // The three switches of completion while typing (the preference fields).
    bool IsSceneHeadingOn() const { return sceneHeadingOn; }
    bool IsTransitionOn() const { return transitionOn; }
    bool IsCharacterOn() const { return characterOn; }
};
