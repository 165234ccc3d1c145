// The tag model: categories, definitions, links, instances and number allocation. Tagging text
// and the operations that ask the script are in SVTagManagerText.cpp.
#include "model/tags/SVTagManager.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoable.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVTextUtilities.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/interface/SVTextInterface.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/tags/SVBuiltInTagCategories.h"
#include "model/tags/SVCustomNavWindowInterface.h"
#include "model/tags/SVTagMode.h"
#include "model/tags/SVTagNotifications.h"
#include "model/tags/SVTaggerImportData.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// Names and texts are stored and compared in this trimmed form, so " Props " and "Props" count as
// the same.
std::string TrimmedTagText(const std::string& text)
{
    std::string trimmed = text;
    sv::Trim(trimmed, sv::kTrimSet);
    return trimmed;
}

} // namespace

// Orders by start, then by end, then unflagged before flagged, and last by identifier. The final
// step keeps two definitions at the same place distinct; without it an ordered container would
// treat them as equal and drop one.
bool SVTagManager::LocatedLess::operator()(const LocatedDefinition& a, const LocatedDefinition& b) const
{
    if (a.first.start != b.first.start)
        return a.first.start < b.first.start;
    if (a.first.end != b.first.end)
        return a.first.end < b.first.end;
    if (a.first.flag != b.first.flag)
        return b.first.flag;
    return a.second < b.second;
}

SVTagManager::SVTagManager(SVGalleyText* scriptText, SVUndoable* undoable)
    : mScriptText(scriptText), mUndoable(undoable)
{
}

SVTagManager::~SVTagManager() = default;

// Passes a step to the undo side, or does nothing when the manager has none. The methods here call
// it before they change anything, so the data still shows the old state. The pointer often leads
// to a local variable or to an entry about to be erased, and so holds only during the call.
void SVTagManager::Announce(int code, void* data) const
{
    if (mUndoable)
        mUndoable->NotifyUndoStep(code, data);
}

// ---- lookups ----

const SVTagCategory* SVTagManager::FindTagCategory(const SVUUID& id) const
{
    const auto it = mCategories.find(id);
    return it == mCategories.end() ? nullptr : &it->second;
}

const SVTagDefinition* SVTagManager::FindTagDefinition(const SVUUID& id) const
{
    const auto it = mDefinitions.find(id);
    return it == mDefinitions.end() ? nullptr : &it->second;
}

// Compares the name as given, without trimming it; callers with raw input trim first, as
// AddTagCategoryWithUniqueName does.
const SVTagCategory* SVTagManager::FindTagCategoryByName(const std::string& name, bool ignoreCase) const
{
    for (const auto& [id, category] : mCategories) {
        if (ignoreCase ? sv::CompareIgnoreCase(category.GetName(), name) == 0 : category.GetName() == name)
            return &category;
    }
    return nullptr;
}

const SVTagDefinition* SVTagManager::FindTagDefinitionByText(const SVUUID& category, const std::string& text,
                                                             bool ignoreCase) const
{
    for (const auto& [id, definition] : mDefinitions) {
        if (definition.GetCategory() != category)
            continue;
        if (ignoreCase ? sv::CompareIgnoreCase(definition.GetText(), text) == 0 : definition.GetText() == text)
            return &definition;
    }
    return nullptr;
}

std::vector<SVUUID> SVTagManager::GetTagInstanceDefinitions(std::uint16_t number) const
{
    const auto it = mInstances.find(number);
    return it == mInstances.end() ? std::vector<SVUUID>() : it->second;
}

// An instance may list definitions of several categories; the one with the lowest sort number
// wins. With categories numbered 5 and 2 on one tag number, the answer is the category numbered 2.
// On a tie the definition listed first decides. Identifiers that no longer lead to a definition or
// category are passed over, so the result can be null even for a known number.
const SVTagCategory* SVTagManager::GetTagNumberCategory(std::uint16_t number) const
{
    const auto instance = mInstances.find(number);
    if (instance == mInstances.end())
        return nullptr;
    const SVTagCategory* best = nullptr;
    for (const SVUUID& id : instance->second) {
        const SVTagDefinition* definition = FindTagDefinition(id);
        const SVTagCategory* category = definition ? FindTagCategory(definition->GetCategory()) : nullptr;
        if (category && (!best || category->GetSortNumber() < best->GetSortNumber()))
            best = category;
    }
    return best;
}

const SVFontDesc* SVTagManager::GetTagNumberStyle(std::uint16_t number) const
{
    const SVTagCategory* category = GetTagNumberCategory(number);
    return category ? category->GetDisplayStyle() : nullptr;
}

bool SVTagManager::IsCategoryInUse(const SVUUID& category) const
{
    return std::any_of(mDefinitions.begin(), mDefinitions.end(),
                       [&](const auto& entry) { return entry.second.GetCategory() == category; });
}

// ---- numbers ----

std::int32_t SVTagManager::AllocateSortNumber(std::int64_t& highest, std::int32_t requested)
{
    // Numbers from files outside the sane range would overflow or collide: they ask for a new one.
    std::int64_t number = requested;
    if (number < 0 || number > kHighestSortNumber)
        number = 0;
    if (number == 0) {
        // The mark is 64 bits wide, so adding one cannot overflow even at INT32_MAX; the result is
        // then capped to fit the stored type.
        number = std::min<std::int64_t>(highest + 1, INT32_MAX);
        highest = number;
    } else if (number > highest) {
        highest = number;
    }
    return static_cast<std::int32_t>(number);
}

// Only proposes a number and records nothing. Zero means that none is left, which is why the
// search starts at 1.
std::uint16_t SVTagManager::NextTagNumber() const
{
    if (mHighestTagNumber < kHighestTagNumber)
        return static_cast<std::uint16_t>(mHighestTagNumber + 1);
    // At the limit: the lowest number neither an instance nor a run of the text holds, so that no
    // live number is handed out twice.
    const std::set<std::uint16_t> carried = CollectTextTagNumbers();
    for (int number = 1; number <= kHighestTagNumber; ++number) {
        const auto value = static_cast<std::uint16_t>(number);
        if (mInstances.find(value) == mInstances.end() && carried.find(value) == carried.end())
            return value;
    }
    return 0;
}

// A non-zero request is taken as it is, without a check whether it is in use. With the mark at 12,
// a request for 0 returns 13, and a request for 20 returns 20 and makes 21 the next one. Once the
// mark has reached the limit nothing is recorded here, so a reused number must be put into an
// instance or the text before the next call, or it is handed out again.
std::uint16_t SVTagManager::AllocateTagNumber(std::uint16_t requested)
{
    const std::uint16_t number = requested != 0 ? requested : NextTagNumber();
    if (number > mHighestTagNumber)
        mHighestTagNumber = number;
    return number;
}

// Sets nothing aside and only checks that count numbers can still be had, warning the user if not.
// Call it before a step that needs several numbers, so that the step is not stopped halfway.
bool SVTagManager::ReserveTagNumbers(int count)
{
    int available = kHighestTagNumber - mHighestTagNumber;
    if (count <= available)
        return true;
    // Collecting the numbers in the text is put off until the room above the mark falls short.
    // With 3 numbers above the mark and 5 wanted, the loop stops as soon as it has found 2 free
    // ones below.
    const std::set<std::uint16_t> carried = CollectTextTagNumbers();
    for (int number = 1; number <= mHighestTagNumber && available < count; ++number) {
        const auto value = static_cast<std::uint16_t>(number);
        if (mInstances.find(value) == mInstances.end() && carried.find(value) == carried.end())
            ++available;
    }
    if (available >= count)
        return true;
    ShowAlertAsync("There are no tag numbers left in this script.",
                   "Delete tags that are no longer needed, then tag the text again.", 0);
    return false;
}

// ---- categories ----

bool SVTagManager::IsCategoryNameAvailable(const std::string& name, const SVUUID& exclude) const
{
    const std::string trimmed = TrimmedTagText(name);
    if (trimmed.empty())
        return false;
    return std::none_of(mCategories.begin(), mCategories.end(), [&](const auto& entry) {
        return entry.first != exclude && sv::EqualsIgnoreCase(TrimmedTagText(entry.second.GetName()), trimmed);
    });
}

bool SVTagManager::AddTagCategory(const std::string& name, const SVUUID& id, const SVFontDesc& style,
                                  std::int32_t sortNumber)
{
    if (id.is_nil())
        return false;
    // A known identifier turns the call into an update that ignores the given sort number: -1
    // keeps the category at its present place.
    if (mCategories.find(id) != mCategories.end())
        return UpdateTagCategory(id, name, style, -1);
    if (!IsCategoryNameAvailable(name, SVUUID::Nil()))
        return false;
    // The sort number is drawn only after the checks have passed, so a refused category does not
    // use one up.
    SVTagCategory category(TrimmedTagText(name), id, style, AllocateSortNumber(mHighestCategorySortNumber, sortNumber));
    Announce(sv::tags::kCategoryAdded, &category);
    mCategories.emplace(id, std::move(category));
    return true;
}

// A negative sort number leaves the present one, while zero and above is stored as given.
bool SVTagManager::UpdateTagCategory(const SVUUID& id, const std::string& name, const SVFontDesc& style,
                                     std::int32_t sortNumber)
{
    const auto it = mCategories.find(id);
    if (it == mCategories.end() || !IsCategoryNameAvailable(name, id))
        return false;
    SVTagCategory& category = it->second;
    // Undo needs the old name, style and number, so this must come before the first setter.
    Announce(sv::tags::kCategoryChanging, &category);
    category.SetName(TrimmedTagText(name));
    category.SetDisplayStyle(style);
    if (sortNumber >= 0)
        category.SetSortNumber(sortNumber);
    return true;
}

// Nil tells the caller that the name was blank or already taken.
SVUUID SVTagManager::CreateTagCategory(const std::string& name, const SVFontDesc& style)
{
    const SVUUID id = SVUUID::Generate();
    return AddTagCategory(name, id, style, 0) ? id : SVUUID::Nil();
}

// If another category is called "Props", the new one becomes "Props_1", or "Props_2" when that is
// taken too. A category that already holds the name under the same identifier is no clash, and
// AddTagCategory then updates it in place.
bool SVTagManager::AddTagCategoryWithUniqueName(const SVTagCategory& category)
{
    const std::string name = TrimmedTagText(category.GetName());
    std::string unique = name;
    const SVTagCategory* clash = FindTagCategoryByName(name, true);
    if (clash && clash->GetIdentifier() != category.GetIdentifier()) {
        // At most one candidate per category can be taken.
        for (std::size_t suffix = 1; suffix <= mCategories.size() + 1; ++suffix) {
            unique = name + "_" + std::to_string(suffix);
            const SVTagCategory* taken = FindTagCategoryByName(unique, true);
            if (!taken || taken->GetIdentifier() == category.GetIdentifier())
                break;
        }
    }
    const SVFontDesc* style = category.GetDisplayStyle();
    return AddTagCategory(unique, category.GetIdentifier(), style ? *style : SVFontDesc(), category.GetSortNumber());
}

bool SVTagManager::SwapCategorySortOrder(const SVUUID& a, const SVUUID& b)
{
    const SVTagCategory* first = FindTagCategory(a);
    const SVTagCategory* second = FindTagCategory(b);
    if (!first || !second)
        return false;
    // Both are copied before either changes, as the pointers lead to the live entries. With sort
    // numbers 3 and 8, the first update sets a to 8; reading a's number through the pointer
    // afterwards would give b 8 as well.
    const SVTagCategory firstBefore = *first;
    const SVTagCategory secondBefore = *second;
    const SVFontDesc none;
    UpdateTagCategory(a, firstBefore.GetName(),
                      firstBefore.GetDisplayStyle() ? *firstBefore.GetDisplayStyle() : none,
                      secondBefore.GetSortNumber());
    UpdateTagCategory(b, secondBefore.GetName(),
                      secondBefore.GetDisplayStyle() ? *secondBefore.GetDisplayStyle() : none,
                      firstBefore.GetSortNumber());
    return true;
}

// Takes out the category alone and leaves its definitions pointing at an identifier that no longer
// resolves. DeleteTagCategory is the call that removes those too.
bool SVTagManager::RemoveTagCategory(const SVUUID& id)
{
    const auto it = mCategories.find(id);
    if (it == mCategories.end())
        return false;
    Announce(sv::tags::kCategoryRemoved, &it->second);
    mCategories.erase(it);
    return true;
}

bool SVTagManager::DeleteTagCategory(const SVUUID& categoryId)
{
    // The caller's identifier may live in the category that is erased here.
    const SVUUID id = categoryId;
    if (!RemoveTagCategory(id))
        return false;
    // The members are gathered first because erasing them inside this loop would invalidate its
    // iterator.
    std::vector<SVUUID> members;
    for (const auto& [definitionId, definition] : mDefinitions) {
        if (definition.GetCategory() == id)
            members.push_back(definitionId);
    }
    std::set<std::uint16_t> emptied;
    for (const SVUUID& definition : members) {
        EraseDefinitionAndLinksToIt(definition);
        // Text clearing is held back here, so that the text is gone through once for all emptied
        // numbers and not once for each definition.
        const std::set<std::uint16_t> numbers = RemoveDefinitionFromAllInstances(definition, false);
        emptied.insert(numbers.begin(), numbers.end());
    }
    if (!emptied.empty())
        ClearTagNumbersFromText(emptied);
    return true;
}

// Passing 0 gives the categories rising sort numbers in table order. A record whose name another
// category already uses is left out without notice, and one whose identifier is present gets its
// built-in name and style back.
void SVTagManager::InitDefaultCategories()
{
    for (const SVBuiltInTagCategory& record : GetBuiltInTagCategories()) {
        SVUUID id = SVUUID::Nil();
        SVUUID::FromString(record.identifier, id);
        AddTagCategory(record.name, id, record.MakeDisplayStyle(), 0);
    }
}

// The category is recognised by its name, in any case, and not by the built-in identifier, so one
// made by hand serves as well. One created here takes the built-in style but a freshly generated
// identifier. The result is null when none exists and create is false.
const SVTagCategory* SVTagManager::GetCastMembersCategory(bool create)
{
    if (const SVTagCategory* found = FindTagCategoryByName(kCastMembersCategoryName, true))
        return found;
    if (!create)
        return nullptr;
    for (const SVBuiltInTagCategory& record : GetBuiltInTagCategories()) {
        if (sv::EqualsIgnoreCase(record.name, kCastMembersCategoryName))
            return FindTagCategory(CreateTagCategory(record.name, record.MakeDisplayStyle()));
    }
    return nullptr;
}

// ---- definitions and links ----

bool SVTagManager::IsDefinitionTextAvailable(const std::string& text, const SVUUID& category,
                                             const SVUUID& exclude) const
{
    const std::string trimmed = TrimmedTagText(text);
    // The blank test is needed because the search answers nil for blank text too, which would
    // otherwise read as available.
    return !trimmed.empty() && FindTagDefinitionIdByText(trimmed, category, exclude).is_nil();
}

// Texts must be unique only inside a category, so the same text may stand in two categories.
// Passing a definition's own identifier as exclude lets it be edited without clashing with itself.
SVUUID SVTagManager::FindTagDefinitionIdByText(const std::string& text, const SVUUID& category,
                                               const SVUUID& exclude) const
{
    const std::string trimmed = TrimmedTagText(text);
    if (trimmed.empty())
        return SVUUID::Nil();
    for (const auto& [id, definition] : mDefinitions) {
        if (id != exclude && definition.GetCategory() == category &&
            sv::EqualsIgnoreCase(TrimmedTagText(definition.GetText()), trimmed))
            return id;
    }
    return SVUUID::Nil();
}

bool SVTagManager::AddTagDefinition(const std::string& text, const SVUUID& id, const SVUUID& category,
                                    std::int32_t sortNumber)
{
    const std::string trimmed = TrimmedTagText(text);
    // Only a nil category is refused; whether the category exists is not checked, so definitions
    // can arrive before their category does.
    if (category.is_nil() || id.is_nil() || trimmed.empty())
        return false;
    if (!IsDefinitionTextAvailable(trimmed, category, SVUUID::Nil()))
        return false;
    const auto existing = mDefinitions.find(id);
    if (existing == mDefinitions.end()) {
        SVTagDefinition definition(trimmed, id, category, AllocateSortNumber(mHighestDefinitionSortNumber, sortNumber));
        Announce(sv::tags::kDefinitionAdded, &definition);
        mDefinitions.emplace(id, std::move(definition));
        return true;
    }
    const SVTagDefinition& present = existing->second;
    return present.GetText() == text && present.GetCategory() == category &&
           (sortNumber == 0 || present.GetSortNumber() == sortNumber);
}

SVUUID SVTagManager::CreateTagDefinition(const std::string& text, const SVUUID& category)
{
    const SVUUID id = SVUUID::Generate();
    return AddTagDefinition(text, id, category, 0) ? id : SVUUID::Nil();
}

// Replaces text, category and the whole set of links as one announced step, while the sort number
// stays. Links changed this way are not announced one by one.
bool SVTagManager::UpdateTagDefinition(const std::string& text, const SVUUID& id, const SVUUID& category,
                                       const std::set<SVUUID>& links)
{
    const auto it = mDefinitions.find(id);
    if (it == mDefinitions.end() || !IsDefinitionTextAvailable(text, category, id))
        return false;
    SVTagDefinition& definition = it->second;
    Announce(sv::tags::kDefinitionChanging, &definition);
    definition.SetText(TrimmedTagText(text));
    definition.SetCategory(category);
    definition.SetLinks(links);
    return true;
}

// The definition joins at the end of the order, since its own sort number is not passed on. Its
// links may name definitions that are added later, as AddDefinitionLink looks up only the source.
bool SVTagManager::AddTagDefinitionWithLinks(const SVTagDefinition& definition)
{
    if (!AddTagDefinition(definition.GetText(), definition.GetIdentifier(), definition.GetCategory(), 0))
        return false;
    for (const SVUUID& linked : definition.GetLinks()) {
        if (!AddDefinitionLink(definition.GetIdentifier(), linked))
            break;
    }
    return true;
}

// True means that the link is there afterwards, whether or not it was there before. The link runs
// one way; the linked definition is not touched.
bool SVTagManager::AddDefinitionLink(const SVUUID& definition, const SVUUID& linked)
{
    const auto it = mDefinitions.find(definition);
    if (it == mDefinitions.end())
        return false;
    // A link that is there already is not announced: its undo would take away a link that the
    // step did not make.
    if (it->second.GetLinks().count(linked) == 0) {
        SVTagLinkRecord record{definition, linked};
        Announce(sv::tags::kLinkAdded, &record);
        it->second.GetLinks().insert(linked);
    }
    return true;
}

bool SVTagManager::RemoveDefinitionLink(const SVUUID& definition, const SVUUID& linked)
{
    const auto it = mDefinitions.find(definition);
    if (it == mDefinitions.end() || it->second.GetLinks().count(linked) == 0)
        return false;
    SVTagLinkRecord record{definition, linked};
    Announce(sv::tags::kLinkRemoved, &record);
    it->second.GetLinks().erase(linked);
    return true;
}

// Instances still list the definition when this returns, so both callers go on to
// RemoveDefinitionFromAllInstances.
void SVTagManager::EraseDefinitionAndLinksToIt(const SVUUID& definitionId)
{
    const SVUUID id = definitionId;
    const auto it = mDefinitions.find(id);
    if (it == mDefinitions.end())
        return;
    Announce(sv::tags::kDefinitionRemoved, &it->second);
    mDefinitions.erase(it);
    for (auto& [otherId, other] : mDefinitions) {
        // RemoveDefinitionLink changes only the link set inside the entry and not mDefinitions, so
        // the loop may go on.
        if (other.GetLinks().count(id) != 0)
            RemoveDefinitionLink(otherId, id);
    }
}

bool SVTagManager::DeleteTagDefinition(const SVUUID& definitionId)
{
    // The caller's identifier may live in the definition that is erased here.
    const SVUUID id = definitionId;
    if (mDefinitions.find(id) == mDefinitions.end())
        return false;
    EraseDefinitionAndLinksToIt(id);
    RemoveDefinitionFromAllInstances(id, true);
    return true;
}

// Removes the entry alone: links to it and instances that list it stay. Use DeleteTagDefinition to
// take those away as well.
bool SVTagManager::RemoveTagDefinition(const SVUUID& id)
{
    const auto it = mDefinitions.find(id);
    if (it == mDefinitions.end())
        return false;
    Announce(sv::tags::kDefinitionRemoved, &it->second);
    mDefinitions.erase(it);
    return true;
}

// Puts a definition in exactly as given, with its sort number and links, and checks only that the
// identifier is free. Text and category are not tested as in AddTagDefinition.
bool SVTagManager::InsertTagDefinition(const SVTagDefinition& definition)
{
    if (mDefinitions.find(definition.GetIdentifier()) != mDefinitions.end())
        return false;
    SVTagDefinition copy = definition;
    Announce(sv::tags::kDefinitionAdded, &copy);
    mDefinitions.emplace(copy.GetIdentifier(), std::move(copy));
    return true;
}

bool SVTagManager::MergeTagDefinitions(const SVUUID& from, const SVUUID& into)
{
    if (from == into || !FindTagDefinition(from) || !FindTagDefinition(into))
        return false;
    // The numbers are listed first because the next loop edits the instances that this one walks
    // over.
    std::vector<std::uint16_t> numbers;
    for (const auto& [number, definitions] : mInstances) {
        if (std::find(definitions.begin(), definitions.end(), from) != definitions.end())
            numbers.push_back(number);
    }
    for (const std::uint16_t number : numbers) {
        // Adding before removing keeps the instance alive. A number that lists only from goes to
        // both and then to into alone; the other way round its list would run empty, and
        // RemoveDefinitionFromInstance would drop the instance and clear its number from the text.
        AddTag(number, into, false);
        RemoveDefinitionFromInstance(from, number, true);
    }
    std::vector<SVUUID> linking;
    for (const auto& [id, definition] : mDefinitions) {
        if (definition.GetLinks().count(from) != 0)
            linking.push_back(id);
    }
    for (const SVUUID& id : linking) {
        RemoveDefinitionLink(id, from);
        AddDefinitionLink(id, into);
    }
    const std::set<SVUUID> links = FindTagDefinition(from)->GetLinks();
    for (const SVUUID& linked : links) {
        // A link of from to into would become a link of into to itself.
        if (linked != into)
            AddDefinitionLink(into, linked);
    }
    // By now no instance lists from and no definition links to it, so only the definition itself
    // is left to erase.
    DeleteTagDefinition(from);
    return true;
}

// ---- instances ----

bool SVTagManager::AddTagInstance(std::uint16_t number)
{
    if (mInstances.find(number) != mInstances.end())
        return false;
    std::uint16_t announced = number;
    Announce(sv::tags::kInstanceAdded, &announced);
    mInstances.emplace(number, std::vector<SVUUID>());
    // A number seen here is never handed out again for another instance.
    if (number > mHighestTagNumber)
        mHighestTagNumber = number;
    if (TakeOpenNavigatorOnce()) {
        if (SVCustomNavWindowInterface* navigator = GetNavigatorWindowInterface())
            navigator->ShowNavigatorTab("NavDynScenes", true, true);
    }
    return true;
}

// The instance must exist already. A definition is listed at most once for a number, and new ones
// go to the end, so the list keeps the order of tagging.
bool SVTagManager::AddDefinitionToTagNumber(std::uint16_t number, const SVUUID& definition)
{
    const auto it = mInstances.find(number);
    if (it == mInstances.end() || std::find(it->second.begin(), it->second.end(), definition) != it->second.end())
        return false;
    SVTagInstanceRecord record{number, definition};
    Announce(sv::tags::kInstanceDefinitionAdded, &record);
    it->second.push_back(definition);
    return true;
}

// Leaves an emptied instance in place; dropping it is up to the caller. The identifier may be a
// reference into this very list, as in Clear, so nothing may read it after the erase.
bool SVTagManager::RemoveFromInstanceList(const SVUUID& definition, std::uint16_t number)
{
    const auto it = mInstances.find(number);
    if (it == mInstances.end())
        return false;
    const auto listed = std::find(it->second.begin(), it->second.end(), definition);
    if (listed == it->second.end())
        return false;
    SVTagInstanceRecord record{number, definition};
    Announce(sv::tags::kInstanceDefinitionRemoved, &record);
    it->second.erase(listed);
    return true;
}

bool SVTagManager::RemoveDefinitionFromTagNumber(const SVUUID& definition, std::uint16_t number)
{
    return RemoveFromInstanceList(definition, number);
}

// Announces only the number, not the definitions still listed. Callers that want those back on
// undo have to remove them one by one first, as Clear does.
bool SVTagManager::RemoveTagInstance(std::uint16_t number)
{
    const auto it = mInstances.find(number);
    if (it == mInstances.end())
        return false;
    std::uint16_t announced = number;
    Announce(sv::tags::kInstanceRemoved, &announced);
    mInstances.erase(it);
    return true;
}

// True means that the instance ran empty and was dropped, not merely that the definition was
// removed. If number 7 lists A and B, removing A returns false and leaves B; removing B then
// returns true and number 7 is gone.
bool SVTagManager::RemoveDefinitionFromInstance(const SVUUID& definition, std::uint16_t number, bool clearText)
{
    if (!RemoveFromInstanceList(definition, number))
        return false;
    if (!mInstances.at(number).empty())
        return false;
    RemoveTagInstance(number);
    if (clearText)
        ClearTagNumbersFromText({number});
    return true;
}

// Returns the emptied numbers that the text still carries. A caller passing false for clearText
// has to clear them itself, as DeleteTagCategory does; after clearing here the set is empty.
std::set<std::uint16_t> SVTagManager::RemoveDefinitionFromAllInstances(const SVUUID& definition, bool clearText)
{
    // Dropping an emptied instance erases it from mInstances, so the numbers are collected before
    // the first removal.
    std::vector<std::uint16_t> listing;
    for (const auto& [number, definitions] : mInstances) {
        if (std::find(definitions.begin(), definitions.end(), definition) != definitions.end())
            listing.push_back(number);
    }
    std::set<std::uint16_t> emptied;
    for (const std::uint16_t number : listing) {
        if (RemoveDefinitionFromInstance(definition, number, false))
            emptied.insert(number);
    }
    if (clearText && !emptied.empty()) {
        ClearTagNumbersFromText(emptied);
        return {};
    }
    return emptied;
}

// Empties the model through the announcing removals, instances first, then definitions, then
// categories, so that each step can be recorded. The text is cleared once, for all numbers
// together. The marks for the highest numbers are not lowered here.
void SVTagManager::Clear()
{
    std::set<std::uint16_t> removed;
    while (!mInstances.empty()) {
        const std::uint16_t number = mInstances.begin()->first;
        // From the last definition back, so that an undo that appends them restores the order.
        while (!mInstances.begin()->second.empty())
            RemoveFromInstanceList(mInstances.begin()->second.back(), number);
        RemoveTagInstance(number);
        removed.insert(number);
    }
    ClearTagNumbersFromText(removed);
    // The identifier passed lives in the entry being erased, which works because
    // RemoveTagDefinition reads it only for the lookup; RemoveTagCategory does the same.
    while (!mDefinitions.empty())
        RemoveTagDefinition(mDefinitions.begin()->first);
    while (!mCategories.empty())
        RemoveTagCategory(mCategories.begin()->first);
}

// ---- loading ----

void SVTagManager::SetTaggerImportData(std::unique_ptr<SVTaggerImportData> data)
{
    // Takes ownership and only stores the data; it is applied in FinishLoading. Resetting the flag
    // lets newly set data be applied even after an earlier import.
    mTaggerImportData = std::move(data);
    mTaggerImportApplied = false;
}

// The order counts: the import comes first, so that its categories are there when the last test
// decides whether the built-in ones are needed.
void SVTagManager::FinishLoading()
{
    if (mTaggerImportData && !mTaggerImportApplied) {
        // Set before the import runs, so that a second call, even one made during Apply, does not
        // import the data again.
        mTaggerImportApplied = true;
        mTaggerImportData->Apply(*this);
    }
    // Only here: a save leaves unused instances in place, since an undo may bring their text back.
    RemoveUnusedTagInstances();
    if (mCategories.empty())
        InitDefaultCategories();
}

void SVTagManager::NotifyDocModified() const
{
    // The sender is the script text as its SVTextInterface base, so observers can tell which
    // script was modified.
    SVTextInterface* sender = mScriptText;
    SVNotificationCenter::GetInstance().PostNotification(sv::tags::kDocModified, sender);
}
