#pragma once

#include "model/cuewise/base/SVCuewiseListItem.h"
#include "model/cuewise/base/SVCuewiseListKinds.h"
#include "model/scripttext/cuewise/SVCuewiseMgr.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class SVCharacterCuewiseSession;
class SVCuewiseSession;
class SVElementList;

// The Cuewise manager: a state machine per session (idle, matching, element chooser,
// alternates) driven by the script text's typing hooks and the script pane's key handlers. It
// filters the session's list by the typed part, offers the best match inline and in the list
// window, inserts what is accepted, learns finished paragraphs into the lists and runs the
// element chooser. Main thread only.
class SVCuewiseMgrImp : public SVCuewiseMgr {
public:
    // Converts a point of a script text to screen points (y downwards); the script view installs
    // it. Without one, text points are taken as screen points.
    using ScreenMapper = std::function<SVGenericPoint<int>(SVSPText& text, const SVGenericPoint<int>& point)>;

    // String resources of the hint lines and the list titles.
    static constexpr int kMatchingHintString = 7302;
    static constexpr int kChooserHintString = 7303;
    static constexpr int kFirstListTitleString = 7304; // Characters; then one per list index to 4

    SVCuewiseMgrImp();
    ~SVCuewiseMgrImp() override;

    // Makes the singleton answer a new SVCuewiseMgrImp on first use (the launch step's part).
    static void Install();

    void UpdateMatches(bool force) override;
    bool ShowListAtCaret(SVTextKeyEvent& event) override;
    void ElementChanged(SVSPText& text) override;
    void AcceptChoice(bool byKey) override;
    void Cancel() override;
    void HandleCharTyped(SVTextKeyEvent& event) override;
    bool HandleKeyDown(SVTextKeyEvent& event) override;
    void SetCurrentElement(const SVTextMouseEvent& event) override;
    bool ShowListFor(const std::string& prefix) override;
    void HideList() override;
    void EndSession(bool accept) override;
    std::string GetCompletionText(const std::string& typed) override;
    std::string GetTypedText() override;
    int GetSessionState() const override;
    void SetSessionState(int state) override;
    SVGenericPoint<int> GetListWindowPosition() override;
    void SetListWindowOrigin(const SVGenericPoint<int>& origin) override;
    std::string GetListTitle(SVSPText* text, SVElement* element) override;
    // Reads the preferences and makes the list window.
    void Initialize() override;
    // The list window from the installed factory, unless there is one already.
    void MakeListWindow();
    bool HasCharacter(SVSPText* text, const std::string& cue) override;
    void LearnParagraph(const std::string& paragraph, SVSPText* text, int classType) override;
    void RebuildLists(SVSPText* text, int listNumber) override;
    void InsertChoice(const std::string& choice) override;
    bool IsEnabledFor(const SVTextKeyEvent& event) override;
    void SelectSession(SVSPText* text, int classType) override;
    void RefreshSession(SVSPText* text) override;
    void ReplaceList(SVSPText* text, const std::vector<std::string>& names, int listNumber) override;
    bool IsListVisible() override;
    SVCuewiseWindow* GetListWindow() override { return mWindow.get(); }
    bool HandleNavigationKey(SVTextKeyEvent& event) override;
    void Reset() override;
    int GetListIndex() const override;
    void SetListIndex(int index) override;
    int ComputeListIndex() override;
    std::string GetElementName(const SVTextKeyEvent& event) override;
    void AddCharacter(const std::string& name, SVSPText* text) override;
    void AddCharacterFrom(const std::string& name, SVSPText* text, const std::vector<SVCharacter>& previous) override;

    // The selected chooser entry is applied to the caret paragraph as one undo step, unless it
    // names the current element or no element of that name is left; then the chooser closes and
    // "Cuewise Window Closed" is posted.
    void ApplyElementChoice();

    // The chooser's entries: one per element in list order, named by its display name, each with
    // a shortcut letter unique among them (code points, ASCII letters and digits first).
    static std::vector<SVCuewiseListItem> MakeChooserItems(const SVElementList& elements);

    void SetScreenMapper(ScreenMapper mapper) { mScreenMapper = std::move(mapper); }
    SVCuewiseSession* GetCurrentSession() const { return mSession; }
    // The entries of the last filtering (what the list window holds, also without a window).
    const std::vector<SVCuewiseListItem>& GetOfferedItems() const { return mItems; }

private:
    SVCuewiseSession& SessionFor(int classType);
    // The session's part of the typed text for its list; stored as its prefix.
    std::string PartOf(const std::string& typed);
    // The list the session reads at its list index; raises SVAssert when it has none.
    SVCuewiseListIndex CurrentListKind() const;
    // The first entry in stored order that the prefix begins: as stored, or upper-cased.
    std::string FirstMatch(const std::string& prefix) const;
    std::string BestMatch(const std::string& prefix) const;
    // Filters the session's list into the offered entries and hands them to the window; true
    // when they changed.
    bool FillWindow(const std::string& prefix);
    void ShowWindow(const std::string& hint);
    void GoOnMatching(const SVTextKeyEvent& event, const std::string& typed);
    bool KeyDownStep(SVTextKeyEvent& event);
    bool HandleMatchingKey(SVTextKeyEvent& event);
    // A key while the element chooser or the alternates list is open: Enter takes the selected
    // entry with choose (which closes the list), Delete closes the list and is used up, any other
    // key closes it and goes on to the text.
    bool HandleListKey(SVTextKeyEvent& event, void (SVCuewiseMgrImp::*choose)());
    void OpenElementChooser();
    void EraseInlineMatch();
    // Inserts the rest of the match; answers it (empty when only the caret moved).
    std::string AcceptInlineMatch();
    // The selected alternate goes to the caret paragraph's run (when the list shows one); the list
    // closes.
    void ChooseAlternate();
    // Esc's cleanup: the inline match erased, the window hidden, state 0, key handled.
    void CloseMatching();
    SVCharacterCuewiseSession* CharacterSession() const;

    std::unique_ptr<SVCuewiseWindow> mWindow;
    SVCuewiseSession* mSession = nullptr;
    std::unique_ptr<SVCuewiseSession> mDefaultSession;
    std::unique_ptr<SVCuewiseSession> mSceneHeadingSession;
    std::unique_ptr<SVCharacterCuewiseSession> mCharacterSession;
    std::unique_ptr<SVCuewiseSession> mTransitionSession;
    std::int32_t mExpectedCaret = 0;
    std::vector<SVCuewiseListItem> mItems;
    ScreenMapper mScreenMapper;
};
