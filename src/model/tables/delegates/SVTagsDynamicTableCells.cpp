/*
 * Builds the tag cells of a scene's row and decides whether a scene passes the table's filter. Tag
 * numbers in the scene's range lead through the tag manager to definitions, and from these to
 * categories, whose display styles format the texts. BuildRowForEntry extends the base delegate's
 * row with the two list cells, and AddTagCells then fills a cell for each custom tag or category
 * column. The two filter methods try the tag texts first, one from the script and one from a
 * cached row, and leave the rest to the base delegate.
 */
#include "model/tables/delegates/SVTagsDynamicTableDelegate.h"

#include "core/strings/SVCase.h"
#include "core/strings/SVNumberFormat.h"
#include "core/text/formats/SVFontDesc.h"
#include "model/galleytext/walk/SVStyleRun.h"
#include "model/galleytext/walk/SVStyleWalker.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tables/SVDynamicTable.h"
#include "model/tags/SVTagManager.h"
#include "model/tags/display/SVTagsPickerDlgFactory.h"

#include <algorithm>
#include <set>

namespace {

using RowKind = SVNavDynamicTableDelegateData::Kind;


// A tag used in a scene: its definition and category (either may be gone), ordered by the
// definition's text, then the category's name, both ignoring case.
struct UsedTag {
    // Both pointers are borrowed from the tag manager, so a UsedTag is meant for use within one
    // call and must not be kept while tags change.
    const SVTagDefinition* definition = nullptr;
    const SVTagCategory* category = nullptr;
    const std::string& Text() const
    {
        // The text is returned by reference, so the empty one has to outlive the call.
        static const std::string none;
        return definition ? definition->GetText() : none;
    }
    const std::string& CategoryName() const
    {
        static const std::string none;
        return category ? category->GetName() : none;
    }
};

// Also decides which tags count as the same in a set. "Lamp" and "LAMP" in categories of one name
// are a single entry, while "Lamp" in two differently named categories stays twice. Tags without a
// definition all compare equal and collapse into one entry.
struct UsedTagLess {
    bool operator()(const UsedTag& a, const UsedTag& b) const
    {
        const int texts = sv::CompareIgnoreCase(a.Text(), b.Text());
        if (texts != 0)
            return texts < 0;
        return sv::CompareIgnoreCase(a.CategoryName(), b.CategoryName()) < 0;
    }
};

std::set<std::uint16_t> TagNumbersOf(const SVScene& scene, SVScript& script)
{
    const SVGenericRange<int> range = scene.GetRange();
    // A scene whose range is unresolved has no place in the text to search, so it counts as having
    // no tags.
    if (range.start == SVScene::kUnresolved)
        return {};
    return script.GetTagNumsInRange(SVRangeSpec(range));
}

// A text without characters or runs.
SVAttributedString EmptyText()
{
    SVAttributedString text;
    text.SetRuns({});
    return text;
}

// The items joined by the separator in the default format; each item that gives a text and a
// style appends that text in the style (one without adds only its separator).
template <class Items, class Piece>
SVAttributedString JoinStyled(const Items& items, const std::string& separator, const Piece& piece)
{
    SVAttributedString text = EmptyText();
    bool first = true;
    for (const auto& item : items) {
        // The separator goes in before the item is asked for its text. With the separator ", " and
        // the items A, one that gives no text, and C, the result is "A, , C".
        if (!first)
            text.Append(separator, SVFontDesc());
        first = false;
        // Both pointers start at null for each item, so an item that sets no style gets the
        // default one and not that of the item before it.
        const std::string* words = nullptr;
        const SVFontDesc* style = nullptr;
        if (piece(item, words, style) && words)
            text.Append(*words, style ? *style : SVFontDesc());
    }
    return text;
}

// The categories in their sort order; missing ones last, ties by identity.
std::vector<SVUUID> OrderedCategories(const std::set<SVUUID>& ids, const SVTagManager& manager)
{
    std::vector<SVUUID> ordered(ids.begin(), ids.end());
    std::stable_sort(ordered.begin(), ordered.end(), [&](const SVUUID& a, const SVUUID& b) {
        const SVTagCategory* first = manager.FindTagCategory(a);
        const SVTagCategory* second = manager.FindTagCategory(b);
        if (first && second && first->GetSortNumber() != second->GetSortNumber())
            return first->GetSortNumber() < second->GetSortNumber();
        // True when exactly one of the two categories is missing; the one that exists then goes
        // first. If both are missing or share a sort number, the identity decides, which keeps the
        // order a strict one.
        if (!first != !second)
            return first != nullptr;
        return a < b;
    });
    return ordered;
}

// What a tag column counts: a definition's text, and its category when the name names one.
struct TagColumn {
    std::string id;
    std::string text;
    const SVTagCategory* category = nullptr;
    // The number of separate stretches of the scene that carry the tag, not the number of style
    // runs.
    int count = 0;
    // Where the last matching run ended. No run starts at -1, so the first match is counted.
    int lastEnd = -1;
};

struct CategoryColumn {
    std::string id;
    const SVTagCategory* category = nullptr;
    // The distinct texts in the order the walk meets them; they are sorted only when the cell is
    // written.
    std::vector<std::string> texts;
};

} // namespace

// Lists the scene's tags through an ordered set, which sorts them and drops repeats in one step. A
// tag whose definition or category is gone supplies no text of its own.
SVAttributedString SVTagsDynamicTableDelegate::GetTagsText(const SVScene& scene, SVScript& script,
                                                           const std::string& separator)
{
    const SVTagManager* manager = script.GetTagManager();
    if (!manager)
        return EmptyText();
    std::set<UsedTag, UsedTagLess> used;
    for (const std::uint16_t number : TagNumbersOf(scene, script))
        for (const SVUUID& id : manager->GetTagInstanceDefinitions(number)) {
            const SVTagDefinition* definition = manager->FindTagDefinition(id);
            used.insert({definition, definition ? manager->FindTagCategory(definition->GetCategory()) : nullptr});
        }
    return JoinStyled(used, separator, [](const UsedTag& tag, const std::string*& words, const SVFontDesc*& style) {
        if (!tag.definition || !tag.category)
            return false;
        words = &tag.definition->GetText();
        style = tag.category->GetDisplayStyle();
        return true;
    });
}

// Collects category IDs instead of tags, so a category is named once however many of its tags the
// scene uses. An ID whose category is gone stays in the set, is ordered last and supplies no text.
SVAttributedString SVTagsDynamicTableDelegate::GetTagCategoriesText(const SVScene& scene, SVScript& script,
                                                                    const std::string& separator)
{
    const SVTagManager* manager = script.GetTagManager();
    if (!manager)
        return EmptyText();
    std::set<SVUUID> ids;
    for (const std::uint16_t number : TagNumbersOf(scene, script))
        for (const SVUUID& id : manager->GetTagInstanceDefinitions(number))
            if (const SVTagDefinition* definition = manager->FindTagDefinition(id))
                ids.insert(definition->GetCategory());
    return JoinStyled(OrderedCategories(ids, *manager), separator,
                      [&](const SVUUID& id, const std::string*& words, const SVFontDesc*& style) {
        const SVTagCategory* category = manager->FindTagCategory(id);
        if (!category)
            return false;
        words = &category->GetName();
        style = category->GetDisplayStyle();
        return true;
    });
}

// Works in three stages: it resolves the column ids to tag texts and categories, gathers the
// matches in one walk, and writes the cells. Each listed column gets a cell, so without a manager,
// a text or a resolved range the cells are there but empty.
void SVTagsDynamicTableDelegate::AddTagCells(SVTableTypes::Row& row, const SVScene& scene, SVScript& script) const
{
    const SVTagManager* manager = script.GetTagManager();
    SVSPText* text = script.GetText();
    std::vector<TagColumn> tagColumns;
    for (const std::string& id : mTagColumns) {
        TagColumn column{id, GetColumnName(id)};
        // A column name may hold a tag text and a category name with the separator between them,
        // which tells equal texts in different categories apart. A known category limits the
        // column to itself, and the name is cut to the first part only if that category has such a
        // tag. Otherwise the whole name stays the text to match, as a tag's own text may contain
        // the separator.
        const std::size_t at = column.text.find(SVTagsPickerDlgFactory::kTagSuffixSeparator);
        if (manager && at != std::string::npos) {
            const std::string first = column.text.substr(0, at);
            const std::string second =
                column.text.substr(at + std::char_traits<char>::length(SVTagsPickerDlgFactory::kTagSuffixSeparator));
            if (const SVTagCategory* category = manager->FindTagCategoryByName(second, false)) {
                column.category = category;
                if (manager->FindTagDefinitionByText(category->GetIdentifier(), first, false))
                    column.text = first;
            }
        }
        tagColumns.push_back(std::move(column));
    }
    std::vector<CategoryColumn> categoryColumns;
    // A category name the manager does not know leaves a null pointer; such a column matches
    // nothing in the walk and its cell stays empty.
    for (const std::string& id : mCategoryColumns)
        categoryColumns.push_back({id, manager ? manager->FindTagCategoryByName(GetColumnName(id), false) : nullptr, {}});
    const SVGenericRange<int> range = scene.GetRange();
    if (manager && text && range.start != SVScene::kUnresolved && (!tagColumns.empty() || !categoryColumns.empty())) {
        // One walk over the scene's style runs fills every tag and category column.
        SVStyleWalker walker(*text, SVRangeSpec(range));
        while (const SVStyleRun* run = walker.Next()) {
            const std::uint16_t number = run->GetTagValue();
            if (!SVTagManager::IsValidTagNumber(number))
                continue;
            const int start = run->GetStart();
            const int end = start + run->GetLength();
            for (const SVUUID& id : manager->GetTagInstanceDefinitions(number)) {
                const SVTagDefinition* definition = manager->FindTagDefinition(id);
                if (!definition)
                    continue;
                for (TagColumn& column : tagColumns) {
                    // The text is compared without regard to case. A column without a category
                    // accepts the text in any category.
                    if (!sv::EqualsIgnoreCase(definition->GetText(), column.text) ||
                        (column.category && definition->GetCategory() != column.category->GetIdentifier()))
                        continue;
                    // Runs that touch count as one use, because a style change can split a tagged
                    // stretch. Matching runs at 10 to 14, 14 to 20 and 30 to 35 give 2: the second
                    // starts where lastEnd stands, the third does not.
                    if (column.lastEnd != start)
                        ++column.count;
                    column.lastEnd = end;
                }
                for (CategoryColumn& column : categoryColumns)
                    if (column.category && definition->GetCategory() == column.category->GetIdentifier() &&
                        std::find(column.texts.begin(), column.texts.end(), definition->GetText()) ==
                            column.texts.end())
                        column.texts.push_back(definition->GetText());
            }
        }
    }
    for (const TagColumn& column : tagColumns) {
        SVAttributedString cell = EmptyText();
        // A tag the scene does not use leaves the cell empty instead of showing 0.
        if (column.count > 0)
            cell.Append(sv::FormatInt(column.count), SVFontDesc());
        row.emplace(column.id, SVTableTypes::Cell(column.id, std::move(cell), -1.0f));
    }
    for (CategoryColumn& column : categoryColumns) {
        std::stable_sort(column.texts.begin(), column.texts.end(),
                         [](const std::string& a, const std::string& b) { return sv::CompareIgnoreCase(a, b) < 0; });
        std::string joined;
        for (const std::string& name : column.texts)
            joined += (joined.empty() ? "" : kSeparator) + name;
        SVAttributedString cell = EmptyText();
        if (!joined.empty())
            cell.Append(joined, SVFontDesc());
        row.emplace(column.id, SVTableTypes::Cell(column.id, std::move(cell), -1.0f));
    }
}

// Adds to the base row only for a valid scene; an empty row and other kinds of entry are returned
// as the base made them. The kind is tested first because modelIndex is used as a scene index
// below.
SVTableTypes::Row SVTagsDynamicTableDelegate::BuildRowForEntry(const Data& entry, SVScript* script,
                                                               SVDynamicTable& table, bool forExport)
{
    SVTableTypes::Row row = SVSceneDynamicTableDelegate::BuildRowForEntry(entry, script, table, forExport);
    if (row.empty() || entry.kind != RowKind::kScene)
        return row;
    const SVScene scene = script->GetScene(static_cast<int>(entry.modelIndex));
    if (!scene.IsValid())
        return row;
    row.emplace(kTags, SVTableTypes::Cell(kTags, GetTagsText(scene, *script, kSeparator), -1.0f));
    row.emplace(kTagCategories,
                SVTableTypes::Cell(kTagCategories, GetTagCategoriesText(scene, *script, kSeparator), -1.0f));
    AddTagCells(row, scene, *script);
    return row;
}

// Tests the words against the tag texts and then, if these do not match, lets the base delegate
// test its own text. The two texts are never searched together. Category names take part only
// while their column is in the table.
bool SVTagsDynamicTableDelegate::MatchesFilter(const std::vector<std::string>& words, SVScript* script,
                                               const SVScene& scene, SVDynamicTable& table)
{
    if (words.empty() || !script)
        return true;
    // The escape character closes each field, so a word cannot match across the end of the tags
    // and the start of the categories.
    std::string text = GetTagsText(scene, *script, " ").GetText() + '\x1b';
    if (table.HasColumn(kTagCategories))
        text += GetTagCategoriesText(scene, *script, " ").GetText() + '\x1b';
    if (MatchesWords(words, text))
        return true;
    return SVSceneDynamicTableDelegate::MatchesFilter(words, script, scene, table);
}

// Answers from cached cells what MatchesFilter answers from the script, without collecting the
// tags again. Both must search the same kind of text, so a change to the fields or their joining
// in one is needed in the other too.
bool SVTagsDynamicTableDelegate::CachedRowPassesFilter(const SVTableTypes::Row& cached, const Data& entry,
                                                       SVScript* script, SVDynamicTable& table)
{
    const std::vector<std::string>& words = table.GetFilter();
    if (words.empty() || entry.kind != RowKind::kScene)
        return SVSceneDynamicTableDelegate::CachedRowPassesFilter(cached, entry, script, table);
    // The cached tag cells joined by blanks, as the scene's tag filter text is.
    const auto blanks = [](std::string text) {
        const std::string separator = kSeparator;
        // The cells are joined by kSeparator but the filter text by blanks, so Lamp and Rope
        // become "Lamp Rope" here. The search resumes one past the blank just written, which lets
        // the loop end even if the separator itself contains a blank.
        for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, at + 1))
            text.replace(at, separator.size(), " ");
        return text + '\x1b';
    };
    std::string text = blanks(cached.GetCellText(kTags).GetText());
    const std::vector<SVTableTypes::Column>& shown = ShownColumns(table);
    if (std::any_of(shown.begin(), shown.end(),
                    [](const SVTableTypes::Column& column) { return column.mName == kTagCategories; }))
        text += blanks(cached.GetCellText(kTagCategories).GetText());
    return MatchesWords(words, text) ||
           SVSceneDynamicTableDelegate::CachedRowPassesFilter(cached, entry, script, table);
}
