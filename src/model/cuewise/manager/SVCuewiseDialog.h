#pragma once

#include "core/text/colors/SVColor.h"
#include "model/cuewise/base/SVCuewiseListKinds.h"
#include "model/cuewise/base/SVCuewiseLists.h"

#include <cstdint>
#include <string>
#include <vector>

class SVSPText;

// The model of the Cuewise settings dialog: it edits the six Cuewise lists of a script text in
// place and keeps copies, taken when it is made, from which Cancel restores them. The table of
// the current list (its names as shown: in capitals when the list's element is set in capitals,
// else title-cased), its edits, the separators and the options live here; the sheet and its
// controller drive them.
class SVCuewiseDialog {
public:
    // The options tab: the Cuewise manager's fields it shows and saves.
    struct Options {
        bool characterOn = true;
        bool guessCharacters = true;
        bool tabToCharacterExtension = false;
        bool sceneHeadingOn = true;
        bool transitionOn = true;
        bool useCuewiseWindow = true;
        bool autoPositionWindow = true;
        SVColor matchColor;
        std::int32_t listSortOrder = 1;
        bool sortCharactersByDialogues = true;
    };

    // The alert of a separator typed for a list that has none.
    static constexpr const char* kNoSeparatorAlert = "This Cuewise list does not have a separator";

    explicit SVCuewiseDialog(SVSPText& text);
    SVCuewiseDialog(const SVCuewiseDialog&) = delete;
    SVCuewiseDialog& operator=(const SVCuewiseDialog&) = delete;
    virtual ~SVCuewiseDialog();

    // Characters, Extensions and SceneIntros follow the Character element, Locations and
    // TimesOfDay the Scene Heading element, Transitions the Transition element; false without a
    // current list.
    bool UsesCapitals() const;
    // 1 to 6; 1 without a current list.
    SVCuewiseListNumber GetCurrentListNumber() const;
    // Makes the list current (numbers outside 2 to 6 give Characters) and answers its adapter.
    SVBaseListAdapter<SVNameObject>& SelectList(SVCuewiseListNumber number);
    // The current list rebuilt from the script.
    void Rebuild();
    // The current list sorted by name ignoring case.
    void Alphabetize();
    void ReplaceCurrentList(const std::vector<std::string>& names);
    // Copies the saved lists back over the text's lists; changed is cleared.
    void RestoreLists();
    bool IsChanged() const { return mChanged; }
    void MarkChanged() { mChanged = true; }

    // ---- the table of the current list ----

    // The name as the table shows it.
    std::string DisplayName(const std::string& name) const;
    // The rows of the table (the controller's text array).
    const std::vector<std::string>& GetRows() const { return mRows; }
    // The rows made again from the current list.
    void BuildTable();
    // Chooses another list: entries deleted from the table are dropped from the current list
    // first, then the chosen list becomes current and the table is built.
    void ChooseList(SVCuewiseListNumber number);
    // The edit field's text for the row: the entry whose shown name is the row's text (from the
    // last entry) takes it as its name; the row shows it as the table shows names.
    void EditRow(int row, const std::string& name);
    // Removes the row from the table only; the list follows at the next switch or OK.
    void DeleteRow(int row);
    // Appends an entry of the name to the current list and the table; answers its row.
    int AddEntry(const std::string& name);
    // Moves a row to another place of the table (a drop).
    void MoveRow(int from, int to);
    // Drops from the current list every entry whose shown name no row holds (last entry first).
    void DropDeletedEntries();

    // ---- separators and options ----

    // The separator of SceneIntros or TimesOfDay; false (nothing stored) for any other list.
    bool SetSeparator(const std::string& separator);
    const std::string& GetSceneIntroSeparator() const { return mSceneIntroSeparator; }
    const std::string& GetTimeOfDaySeparator() const { return mTimeOfDaySeparator; }
    // The options as the manager holds them (its defaults without a manager).
    static Options ReadOptions();
    // Copies the options into the manager's fields and writes the preferences.
    static void SaveOptions(const Options& options);

    // OK: the separators into the text, the current list replaced by the rows in row order,
    // deleted entries dropped and the list ordered as the table shows it.
    void Confirm();
    // Cancel: every list back as it was when the dialog opened.
    void Cancel() { RestoreLists(); }

private:
    bool CapitalsFor(SVCuewiseListNumber number) const;
    // The entry index of the name as shown, searched from the last entry; -1 when none.
    int FindEntryByRow(const std::string& row) const;

    SVBaseListAdapter<SVNameObject>* mCurrent = nullptr;
    SVCuewiseListNumber mCurrentNumber = SVCuewiseListNumber::kCharacters;
    bool mCharacterCapitals = false;
    bool mSceneHeadingCapitals = false;
    bool mTransitionCapitals = false;
    SVSPText& mText;
    // The lists as they were when the dialog opened.
    std::vector<SVNameObject> mSavedSceneIntros;
    std::vector<SVCharacter> mSavedCharacters;
    std::vector<SVNameObject> mSavedLocations;
    std::vector<SVNameObject> mSavedTransitions;
    std::vector<SVNameObject> mSavedTimesOfDay;
    std::vector<SVNameObject> mSavedExtensions;
    SVCuewiseLists::CharacterAdapter mCharacters;
    std::array<SVCuewiseLists::NameAdapter, 5> mNames;
    bool mChanged = false;
    std::vector<std::string> mRows;
    std::string mSceneIntroSeparator;
    std::string mTimeOfDaySeparator;
};
