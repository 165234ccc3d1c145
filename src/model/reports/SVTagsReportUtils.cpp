/*
 * Finds which tags a stretch of script uses and puts them in report order, with helpers for
 * category fonts and name keys. GetTagDefIdsInRange dives through the style runs, turns each run's
 * tag number into tag ids, resolves those through FindDefinedTag, then sorts the survivors. The
 * tag manager owns the definitions and categories, and this code only borrows pointers to them.
 */
#include "model/reports/SVTagsReportUtils.h"

#include "core/strings/SVCase.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/walk/SVStyleRun.h"
#include "model/galleytext/walk/SVStyleDiver.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagManager.h"

#include <unicode/unistr.h>

#include <algorithm>

bool SVTagsReportUtils::FindDefinedTag(const SVTagManager& manager, const SVUUID& id,
                                       const SVTagDefinition*& definition, const SVTagCategory*& category) {
    definition = manager.FindTagDefinition(id);
    category = definition ? manager.FindTagCategory(definition->GetCategory()) : nullptr;
    // Clears the definition too when its category is missing, so a caller gets both pointers or
    // neither.
    if (!category)
        definition = nullptr;
    return category != nullptr;
}

// Works on its own copy of the font. A category without a display style gives the font back
// unchanged.
SVFontSpec SVTagsReportUtils::CategoryFont(SVFontSpec font, const SVTagCategory& category) {
    if (const SVFontDesc* style = category.GetDisplayStyle()) {
        font.SetTextColor(style->GetTextColor());
        font.SetBackgroundColor(style->GetBackgroundColor());
        font.SetStyle(style->GetStyle());
    }
    return font;
}

// Full folding can change the length of a name: "Straße" and "STRASSE" both become "strasse".
std::string SVTagsReportUtils::FoldedName(const std::string& name) {
    std::string folded;
    icu::UnicodeString::fromUTF8(name).foldCase().toUTF8String(folded);
    return folded;
}

void SVTagsReportUtils::GetTagDefIdsInRange(SVScript& script, const SVGenericRange<int>& range,
                                            std::vector<SVUUID>* ids) {
    if (!ids)
        return;
    const SVTagManager* manager = script.GetTagManager();
    SVSPText* text = script.GetText();
    if (!manager || !text || range.end <= range.start)
        return;
    struct Found {
        SVUUID id;
        const SVTagDefinition* definition;
        const SVTagCategory* category;
    };
    std::vector<Found> found;
    // Holds unresolved ids as well, so each id is looked up once however many runs carry it.
    std::vector<SVUUID> seen;
    SVStyleDiver().PerformDive(text, SVRangeSpec(range.start, range.end), [&](SVStyleRun* run, SVGalleyText*, int) {
        const int number = run->GetTagValue();
        if (!SVTagManager::IsValidTagNumber(number))
            return kDiveContinue;
        const auto instance = manager->GetTagInstances().find(static_cast<std::uint16_t>(number));
        if (instance == manager->GetTagInstances().end())
            return kDiveContinue;
        for (const SVUUID& id : instance->second) {
            if (std::find(seen.begin(), seen.end(), id) != seen.end())
                continue;
            seen.push_back(id);
            const SVTagDefinition* definition = nullptr;
            const SVTagCategory* category = nullptr;
            if (FindDefinedTag(*manager, id, definition, category))
                found.push_back({id, definition, category});
        }
        return kDiveContinue;
    });
    // Sort numbers count only between different categories, and equal ones fall back to the
    // category id. Two categories that both have sort number 1 therefore stay in separate blocks.
    // The stable sort keeps equal names in the order they were found.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.definition->GetCategory() != b.definition->GetCategory()) {
            if (a.category->GetSortNumber() != b.category->GetSortNumber())
                return a.category->GetSortNumber() < b.category->GetSortNumber();
            return a.definition->GetCategory() < b.definition->GetCategory();
        }
        return sv::CompareIgnoreCase(a.definition->GetText(), b.definition->GetText()) < 0;
    });
    // Ids already in the caller's list keep their places, and new ones go behind them.
    for (const Found& tag : found) {
        if (std::find(ids->begin(), ids->end(), tag.id) == ids->end())
            ids->push_back(tag.id);
    }
}
