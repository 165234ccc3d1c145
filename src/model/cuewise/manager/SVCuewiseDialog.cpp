#include "model/cuewise/manager/SVCuewiseDialog.h"

#include "core/services/dialogs/SVWaitCursor.h"
#include "core/strings/SVCase.h"
#include "core/text/formats/SVFontSpec.h"
#include "model/cuewise/SVCuewiseListOps.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/scripttext/cuewise/SVCuewiseMgr.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>

namespace {

bool ElementInCapitals(const SVSPText& text, SVElement::ClassType type)
{
    const SVElement* element = text.GetElementList().FindElement(type);
    return element && (element->GetFontSpec().GetStyle() & SVFontSpec::kAllCaps) != 0;
}

SVCuewiseListNumber ChosenNumber(SVCuewiseListNumber number)
{
    const int value = static_cast<int>(number);
    return value >= 2 && value <= 6 ? number : SVCuewiseListNumber::kCharacters;
}

} // namespace

SVCuewiseDialog::SVCuewiseDialog(SVSPText& text)
    : mCharacterCapitals(ElementInCapitals(text, SVElement::kCharacter)),
      mSceneHeadingCapitals(ElementInCapitals(text, SVElement::kSceneHeading)),
      mTransitionCapitals(ElementInCapitals(text, SVElement::kTransition)), mText(text)
{
    const SVCuewiseLists& lists = text.GetCuewiseLists();
    mSavedSceneIntros = lists.GetNames(SVCuewiseListIndex::kSceneIntros);
    mSavedCharacters = lists.GetCharacters();
    mSavedLocations = lists.GetNames(SVCuewiseListIndex::kLocations);
    mSavedTransitions = lists.GetNames(SVCuewiseListIndex::kTransitions);
    mSavedTimesOfDay = lists.GetNames(SVCuewiseListIndex::kTimesOfDay);
    mSavedExtensions = lists.GetNames(SVCuewiseListIndex::kExtensions);
    mSceneIntroSeparator = lists.GetSceneIntroSeparator();
    mTimeOfDaySeparator = lists.GetTimeOfDaySeparator();
    SVCuewiseLists& live = text.GetCuewiseLists();
    mCharacters = live.CharactersAdapter();
    for (int index = 1; index < sv::cuewise::kListCount; ++index)
        mNames[static_cast<std::size_t>(index - 1)] = live.NamesAdapter(static_cast<SVCuewiseListIndex>(index));
}

SVCuewiseDialog::~SVCuewiseDialog() = default;

bool SVCuewiseDialog::CapitalsFor(SVCuewiseListNumber number) const
{
    switch (number) {
    case SVCuewiseListNumber::kCharacters:
    case SVCuewiseListNumber::kExtensions:
    case SVCuewiseListNumber::kSceneIntros:
        return mCharacterCapitals;
    case SVCuewiseListNumber::kLocations:
    case SVCuewiseListNumber::kTimesOfDay:
        return mSceneHeadingCapitals;
    case SVCuewiseListNumber::kTransitions:
        return mTransitionCapitals;
    default:
        return false;
    }
}

bool SVCuewiseDialog::UsesCapitals() const { return mCurrent && CapitalsFor(mCurrentNumber); }

SVCuewiseListNumber SVCuewiseDialog::GetCurrentListNumber() const
{
    return mCurrent ? mCurrentNumber : SVCuewiseListNumber::kCharacters;
}

SVBaseListAdapter<SVNameObject>& SVCuewiseDialog::SelectList(SVCuewiseListNumber number)
{
    mCurrentNumber = ChosenNumber(number);
    if (mCurrentNumber == SVCuewiseListNumber::kCharacters)
        mCurrent = &mCharacters;
    else
        mCurrent = &mNames[static_cast<std::size_t>(mCurrentNumber) - 2];
    return *mCurrent;
}

void SVCuewiseDialog::Rebuild()
{
    mChanged = true;
    const int number = static_cast<int>(GetCurrentListNumber());
    if (const SVCuewiseMgr::Holder& cuewise = SVCuewiseMgr::GetInstance())
        cuewise->RebuildLists(&mText, number);
    else
        SVCuewiseListOps::RebuildLists(mText, static_cast<SVCuewiseListNumber>(number));
}

void SVCuewiseDialog::Alphabetize()
{
    mChanged = true;
    const SVWaitCursor busy;
    const auto byName = [](const SVNameObject& a, const SVNameObject& b) {
        return sv::CompareIgnoreCase(a.GetName(), b.GetName()) < 0;
    };
    if (!mCurrent)
        return;
    if (mCurrentNumber == SVCuewiseListNumber::kCharacters) {
        std::vector<SVCharacter>& characters = mText.GetCuewiseLists().Characters();
        std::stable_sort(characters.begin(), characters.end(), byName);
    } else {
        mCurrent->Sort(byName);
    }
}

void SVCuewiseDialog::ReplaceCurrentList(const std::vector<std::string>& names)
{
    const int number = static_cast<int>(GetCurrentListNumber());
    if (const SVCuewiseMgr::Holder& cuewise = SVCuewiseMgr::GetInstance())
        cuewise->ReplaceList(&mText, names, number);
    else
        SVCuewiseListOps::ReplaceList(mText, names, static_cast<SVCuewiseListNumber>(number), nullptr);
}

void SVCuewiseDialog::RestoreLists()
{
    mChanged = false;
    SVCuewiseLists& lists = mText.GetCuewiseLists();
    lists.Names(SVCuewiseListIndex::kSceneIntros) = mSavedSceneIntros;
    lists.Characters() = mSavedCharacters;
    lists.Names(SVCuewiseListIndex::kLocations) = mSavedLocations;
    lists.Names(SVCuewiseListIndex::kTransitions) = mSavedTransitions;
    lists.Names(SVCuewiseListIndex::kTimesOfDay) = mSavedTimesOfDay;
    lists.Names(SVCuewiseListIndex::kExtensions) = mSavedExtensions;
}

// ---- the table ----

std::string SVCuewiseDialog::DisplayName(const std::string& name) const
{
    std::string shown = name;
    if (UsesCapitals())
        sv::ToUpper(shown);
    else
        sv::ToTitleCase(shown, 1);
    return shown;
}

void SVCuewiseDialog::BuildTable()
{
    mRows.clear();
    if (!mCurrent)
        return;
    const SVBaseListAdapter<SVNameObject>& list = *mCurrent;
    for (int index = 0; index < list.GetCount(); ++index)
        mRows.push_back(DisplayName(list.GetAt(index)->GetName()));
}

void SVCuewiseDialog::ChooseList(SVCuewiseListNumber number)
{
    if (mCurrent)
        DropDeletedEntries();
    SelectList(number);
    BuildTable();
}

int SVCuewiseDialog::FindEntryByRow(const std::string& row) const
{
    if (!mCurrent)
        return -1;
    const SVBaseListAdapter<SVNameObject>& list = *mCurrent;
    for (int index = list.GetCount() - 1; index >= 0; --index)
        if (DisplayName(list.GetAt(index)->GetName()) == row)
            return index;
    return -1;
}

void SVCuewiseDialog::EditRow(int row, const std::string& name)
{
    if (row < 0 || row >= static_cast<int>(mRows.size()) || !mCurrent)
        return;
    mChanged = true;
    if (name == mRows[static_cast<std::size_t>(row)])
        return;
    const int entry = FindEntryByRow(mRows[static_cast<std::size_t>(row)]);
    if (entry >= 0)
        mCurrent->GetAt(entry)->SetName(name);
    mRows[static_cast<std::size_t>(row)] = DisplayName(name);
}

void SVCuewiseDialog::DeleteRow(int row)
{
    if (row < 0 || row >= static_cast<int>(mRows.size()))
        return;
    mChanged = true;
    mRows.erase(mRows.begin() + row);
}

int SVCuewiseDialog::AddEntry(const std::string& name)
{
    if (!mCurrent)
        return -1;
    mChanged = true;
    mCurrent->Insert(mCurrent->GetCount(), SVNameObject(name));
    mRows.push_back(DisplayName(name));
    return static_cast<int>(mRows.size()) - 1;
}

void SVCuewiseDialog::MoveRow(int from, int to)
{
    const int count = static_cast<int>(mRows.size());
    if (from < 0 || from >= count || to < 0 || to > count || from == to)
        return;
    mChanged = true;
    std::string moved = mRows[static_cast<std::size_t>(from)];
    if (to > from) {
        mRows.insert(mRows.begin() + to, moved);
        mRows.erase(mRows.begin() + from);
    } else {
        mRows.erase(mRows.begin() + from);
        mRows.insert(mRows.begin() + to, moved);
    }
}

void SVCuewiseDialog::DropDeletedEntries()
{
    if (!mCurrent)
        return;
    for (int index = mCurrent->GetCount() - 1; index >= 0; --index) {
        const std::string shown = DisplayName(static_cast<const SVBaseListAdapter<SVNameObject>&>(*mCurrent).GetAt(index)->GetName());
        if (std::find(mRows.begin(), mRows.end(), shown) == mRows.end())
            mCurrent->Remove(index);
    }
}

// ---- separators, options, OK ----

bool SVCuewiseDialog::SetSeparator(const std::string& separator)
{
    mChanged = true;
    if (GetCurrentListNumber() == SVCuewiseListNumber::kSceneIntros)
        mSceneIntroSeparator = separator;
    else if (GetCurrentListNumber() == SVCuewiseListNumber::kTimesOfDay)
        mTimeOfDaySeparator = separator;
    else
        return false;
    return true;
}

SVCuewiseDialog::Options SVCuewiseDialog::ReadOptions()
{
    SVCuewisePreferences defaults;
    const SVCuewiseMgr::Holder& cuewise = SVCuewiseMgr::GetInstance();
    const SVCuewisePreferences& fields = cuewise ? static_cast<const SVCuewisePreferences&>(*cuewise) : defaults;
    Options options;
    options.characterOn = fields.characterOn;
    options.guessCharacters = fields.guessCharacters;
    options.tabToCharacterExtension = fields.tabToCharacterExtension;
    options.sceneHeadingOn = fields.sceneHeadingOn;
    options.transitionOn = fields.transitionOn;
    options.useCuewiseWindow = fields.IsListWindowEnabled();
    options.autoPositionWindow = fields.autoPositionWindow;
    options.matchColor = fields.matchColor;
    options.listSortOrder = fields.listSortOrder;
    options.sortCharactersByDialogues = fields.sortCharactersByDialogues;
    return options;
}

void SVCuewiseDialog::SaveOptions(const Options& options)
{
    const SVCuewiseMgr::Holder& cuewise = SVCuewiseMgr::GetInstance();
    if (!cuewise)
        return;
    cuewise->characterOn = options.characterOn;
    cuewise->guessCharacters = options.guessCharacters;
    cuewise->tabToCharacterExtension = options.tabToCharacterExtension;
    cuewise->sceneHeadingOn = options.sceneHeadingOn;
    cuewise->transitionOn = options.transitionOn;
    cuewise->useCuewiseWindow = options.useCuewiseWindow;
    cuewise->autoPositionWindow = options.autoPositionWindow;
    cuewise->matchColor = options.matchColor;
    cuewise->listSortOrder = options.listSortOrder;
    cuewise->sortCharactersByDialogues = options.sortCharactersByDialogues;
    cuewise->WritePreferences();
}

void SVCuewiseDialog::Confirm()
{
    SVCuewiseLists& lists = mText.GetCuewiseLists();
    lists.SetSceneIntroSeparator(mSceneIntroSeparator);
    lists.SetTimeOfDaySeparator(mTimeOfDaySeparator);
    if (!mCurrent)
        SelectList(SVCuewiseListNumber::kCharacters);
    const std::vector<std::string> rows = mRows;
    ReplaceCurrentList(rows);
    // A kept character keeps its record and with it its old spelling; the list holds the names
    // as the table shows them.
    for (int index = 0; index < mCurrent->GetCount(); ++index) {
        SVNameObject& entry = *mCurrent->GetAt(index);
        entry.SetName(DisplayName(entry.GetName()));
    }
    BuildTable();
    DropDeletedEntries();
    const auto place = [&rows, this](const SVNameObject& entry) {
        const auto found = std::find(rows.begin(), rows.end(), DisplayName(entry.GetName()));
        return found - rows.begin();
    };
    mCurrent->Sort([&place](const SVNameObject& a, const SVNameObject& b) { return place(a) < place(b); });
}
