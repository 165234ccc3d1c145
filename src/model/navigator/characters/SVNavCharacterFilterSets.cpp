/*
 * Converts the pane's chosen traits, values and minimum to a filter set and back, and keeps such
 * sets in the active script's manager. Saving builds a set from the controller and adds it;
 * loading copies a set's entries into the controller. A load without a given set uses the
 * controller's current choices as the search key, so new traits must be in the controller before
 * it is called.
 */
#include "model/navigator/characters/SVNavCharactersController.h"

#include "core/strings/SVNumberFormat.h"
#include "model/script/SVScript.h"
#include "model/script/filters/SVFilterSetManager.h"

#include <memory>
#include <string>

namespace sv::navigator {

namespace charactersets {

constexpr char kTrait[] = "Trait";
constexpr char kCount[] = "Count";
constexpr char kMinimum[] = "MIN";

// A stored minimum that is not a number, or is below 1, reads 1: a document's value never
// throws and never makes every scene count.
std::uint64_t ReadCount(const std::string& text)
{
    const long long count = sv::ParseLongLong(text);
    return count < 1 ? 1 : static_cast<std::uint64_t>(count);
}

} // namespace charactersets

SVFilterSetManagerBase* GetFilterSetManager()
{
    SVScript* script = SVNavCharactersController::GetActiveScript();
    if (!script)
        return nullptr;
    if (SVFilterSetManagerBase* manager = script->GetFilterSetManager(kFilterSetsName))
        return manager;
    std::unique_ptr<SVFilterSetManagerBase> made = std::make_unique<SVFilterSetManager<SVNavCharacterFilterSetHasher>>();
    return script->AddFilterSetManager(kFilterSetsName, made);
}

SVFilterSet BuildFilterSet(const SVNavCharactersController& controller)
{
    SVFilterSet set;
    // Both slots are written even when empty. The trait's name is the filter's value and the
    // chosen attribute sits in its sub-filter; LoadFilterSet reads them back from the same places.
    for (int index = 0; index < 2; ++index)
        set.emplace(charactersets::kTrait, index, controller.GetTraitName(index),
                    std::make_shared<SVFilter>(controller.GetAttribute(index)));
    set.emplace(charactersets::kCount, 0, charactersets::kMinimum,
                std::make_shared<SVFilter>(std::to_string(controller.GetMinCount())));
    return set;
}

void SaveFilterSet(const SVNavCharactersController& controller)
{
    if (SVFilterSetManagerBase* manager = GetFilterSetManager())
        manager->Add(BuildFilterSet(controller));
}

void LoadFilterSet(SVNavCharactersController& controller, const SVFilterSet* set)
{
    const SVFilterSetManagerBase* manager = GetFilterSetManager();
    if (!manager) {
        controller.mChosenTraits = {};
        controller.mChosenAttributes = {};
        controller.mMinCount = 1;
        return;
    }
    // The result is only read in the loop below, while the controller's own members are
    // overwritten.
    if (!set)
        set = manager->Find(BuildFilterSet(controller));
    if (!set)
        return;
    for (const SVFilter& filter : *set) {
        const std::shared_ptr<SVFilter>& chosen = filter.GetSubFilter();
        if (filter.GetName() == charactersets::kTrait && SVNavCharactersController::IsValidTraitIndex(filter.GetIndex())) {
            const auto index = static_cast<std::size_t>(filter.GetIndex());
            controller.mChosenTraits[index] = filter.GetValue();
            // RefreshScenesChart compares this with trimmed character values, so the stored text
            // is trimmed as well. Without a sub-filter the earlier attribute stays.
            if (chosen)
                controller.mChosenAttributes[index] = SVCharacterTraits::Trimmed(chosen->GetValue());
        } else if (filter.GetName() == charactersets::kCount && chosen) {
            controller.mMinCount = charactersets::ReadCount(chosen->GetValue());
        }
    }
}

} // namespace sv::navigator
