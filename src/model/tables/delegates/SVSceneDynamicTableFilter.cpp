/*
 * Filters, sorts and moves the table's rows and sends the messages that follow a click. A filter
 * joins the texts of the shown columns into one string of separated fields and asks MatchesWords
 * whether the words are found there. It reads the script or, once the row cache is complete, the
 * cached rows; GetFilteredRows relies on that cache and sorts what passes by the rules of
 * IsRowGreater. Shown rows lead back to the row model through EntryOfRow, and MoveRow has the
 * model rebuilt after it changes the text.
 */
#include "model/tables/delegates/SVSceneDynamicTableDelegate.h"

#include "core/kernel/SVScopeGuard.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVNavigationMessages.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVNumberFormat.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/boards/SVListItem.h"
#include "model/keys/SVSceneDynamicSceneHeading.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptSummaries.h"
#include "model/script/SVScriptUtils.h"
#include "model/script/lengths/SVScriptLengths.h"
#include "model/script/scenes/SVSPRangeSpec.h"
#include "model/scripttext/SVElementVisitors.h"
#include "model/scripttext/SVSPText.h"
#include "model/tables/SVDynamicTable.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace {

using Data = SVSceneDynamicTableDelegate::Data;
using RowKind = SVNavDynamicTableDelegateData::Kind;
using Delegate = SVSceneDynamicTableDelegate;
// Keeps neighbouring fields apart. Without it INT and KITCHEN would join to INTKITCHEN, and a
// search for TKIT would match across the border.
constexpr char kFieldEnd = '\x1b';

void AppendField(std::string& text, const std::string& field)
{
    text += field;
    text += kFieldEnd;
}

bool IsFixedOrdered(const std::string& column)
{
    // These columns follow the script's own order and are sorted by "Order". Sorting their texts
    // would put 10 before 2.
    return column == Delegate::kOrderColumn || column == Delegate::kPage || column == Delegate::kSceneNumber;
}

} // namespace

bool SVSceneDynamicTableDelegate::MatchesWords(const std::vector<std::string>& words, const std::string& text)
{
    // The same words are tested against row after row, so the matcher is kept until the words
    // differ. The matcher and its words must be replaced together, or the comparison would vouch
    // for a matcher built from other words.
    if (!mMatcher || mMatcherWords != words) {
        mMatcher = std::make_unique<sv::tables::SVFilterWords>(words);
        mMatcherWords = words;
    }
    return mMatcher->MatchesAll(text);
}

bool SVSceneDynamicTableDelegate::MatchesFilter(const std::vector<std::string>& words, SVScript* script,
                                                const SVScene& scene, SVDynamicTable& table)
{
    // With no words, or no text to search, the scene passes and its row stays visible.
    if (words.empty() || !script || !script->GetText())
        return true;
    std::string text;
    std::unordered_set<std::string> shown;
    std::optional<SVSceneDynamicSceneHeading> heading;
    // Splits the heading on first use and keeps the result: a table without intro, location and
    // time columns never pays for it, and one with all three pays once.
    const auto parts = [&]() -> const SVSceneDynamicSceneHeading& {
        if (!heading)
            heading.emplace(HeadingOf(scene, *script));
        return *heading;
    };
    // The search covers just the columns in this list, so a word that occurs only in a column left
    // out of it does not match.
    for (const SVTableTypes::Column& column : table.GetColumns(false)) {
        const std::string& id = column.mName;
        shown.insert(id);
        if (id == kSummary)
            AppendField(text, scene.GetSummaryText());
        else if (id == kScript)
            AppendField(text, scene.GetHeadingText());
        else if (id == kSceneNumber)
            AppendField(text, scene.GetSceneNumber());
        else if (id == kPage)
            AppendField(text, scene.GetPageNumberString());
        else if (id == kLength)
            AppendField(text, scene.GetLengthText());
        else if (id == kTitle)
            AppendField(text, scene.GetTitle());
        else if (id == kIntro)
            AppendField(text, parts().GetIntro());
        else if (id == kLocation)
            AppendField(text, parts().GetLocation());
        else if (id == kTime)
            AppendField(text, parts().GetTimeOfDay());
    }
    // A character column is searched by its name: with a column ANN shown, each scene that has ANN
    // in its cast contains that word. An arc column, whose id is the name plus a suffix, is
    // searched by the member's text instead. Members without a shown column add nothing.
    for (const SVCastMember& member : scene.GetCastList()) {
        if (shown.count(member.GetName()))
            AppendField(text, member.GetName());
        if (shown.count(member.GetName() + kArcSuffix))
            AppendField(text, member.GetDisplayText().GetText());
    }
    return MatchesWords(words, text);
}

// An item has one searchable text, its title attribute, so the columns of the table play no part.
bool SVSceneDynamicTableDelegate::MatchesFilter(const std::vector<std::string>& words, SVScript*,
                                                const SVListItem& item, SVDynamicTable&)
{
    if (words.empty())
        return true;
    const SVAttributeValue<std::string>* title = item.FindAttribute(sv::attributes::Title);
    std::string text;
    AppendField(text, title ? title->GetValue() : std::string());
    return MatchesWords(words, text);
}

// Searches a row that has no scene behind it by its place in the text. Summary, script and page
// are the columns read; the others add nothing.
bool SVSceneDynamicTableDelegate::MatchesFilter(const std::vector<std::string>& words, SVScript* script,
                                                const SVGenericRange<int>& range, SVDynamicTable& table)
{
    const SVSPText* scriptText = script ? script->GetText() : nullptr;
    if (words.empty() || !scriptText)
        return true;
    std::string text;
    for (const SVTableTypes::Column& column : table.GetColumns(false)) {
        if (column.mName == kSummary) {
            // Sought from the end of the range, just as EditParagraphCell does, so the filter sees
            // the summary that an edit would replace. An unresolved result must not be used as a
            // text range and gives an empty field.
            const SVGenericRange<int> summary =
                SVScriptUtils::GetSummaryRangeAtPosition(*script, range.end, SVScriptUtils::IncludeReturn::kRemove);
            AppendField(text, summary.start == SVScene::kUnresolved ? std::string()
                                                                     : scriptText->GetText(SVRangeSpec(summary), 0, 0, 0, 0));
        } else if (column.mName == kScript) {
            AppendField(text, scriptText->GetText(SVRangeSpec(range), 0, 0, 0, 0));
        } else if (column.mName == kPage) {
            AppendField(text, scriptText->GetPageLabelAt(SVPositionSpec(range.start), 0));
        }
    }
    return MatchesWords(words, text);
}

// Needs a script, which is used without a check. Called directly and also by CachedRowPassesFilter
// for rows that are not scenes.
bool SVSceneDynamicTableDelegate::PassesFilter(const Data& entry, SVScript* script, SVDynamicTable& table)
{
    const std::vector<std::string>& words = table.GetFilter();
    if (entry.kind == RowKind::kScene) {
        const SVScene scene = script->GetScene(static_cast<int>(entry.modelIndex));
        // A scene that cannot be found is dropped even under an empty filter, where MatchesFilter
        // alone would let it pass.
        return scene.IsValid() && MatchesFilter(words, script, scene, table);
    }
    if (entry.kind == RowKind::kOutline || entry.kind == RowKind::kNewAct || entry.kind == RowKind::kSequence ||
        entry.kind == RowKind::kEndOfAct)
        return script->GetText() && MatchesFilter(words, script, entry.range, table);
    // Other kinds do not pass, whatever the filter holds.
    return false;
}

// Gives a scene row the answer of PassesFilter from its cached cells, without fetching the scene
// or splitting its heading again. A column added to the search of MatchesFilter has to be added
// here too, or the two would disagree.
bool SVSceneDynamicTableDelegate::CachedRowPassesFilter(const SVTableTypes::Row& cached, const Data& entry,
                                                        SVScript* script, SVDynamicTable& table)
{
    if (entry.kind != RowKind::kScene)
        return PassesFilter(entry, script, table);
    // A scene's cached cells hold the very texts its filter text is made of (their order plays no
    // part: every word is looked for in every field).
    const std::vector<std::string>& words = table.GetFilter();
    if (words.empty())
        return true;
    static const std::unordered_set<std::string> searched = {kSummary, kScript, kSceneNumber, kPage, kLength,
                                                             kTitle,   kIntro,  kLocation,    kTime};
    std::string text;
    for (const SVTableTypes::Column& column : ShownColumns(table)) {
        const std::string& id = column.mName;
        if (searched.count(id)) {
            AppendField(text, cached.GetCellText(id).GetText());
        } else if (IsCharacterColumn(id)) {
            // The cell's value stands in for the cast list: anything but kNotInScene means that
            // the character is in the scene.
            if (cached.GetCellValue(id) != kNotInScene)
                AppendField(text, id);
        } else if (IsArcColumn(id) && cached.GetCellValue(id) != kNotInScene) {
            AppendField(text, cached.GetCellText(id).GetText());
        }
    }
    return MatchesWords(words, text);
}

// Fetches the columns anew on each call unless GetFilteredRows holds them for its loop. The result
// refers to a member, so a later call may overwrite what an earlier caller still reads.
const std::vector<SVTableTypes::Column>& SVSceneDynamicTableDelegate::ShownColumns(SVDynamicTable& table)
{
    if (!mHoldsShownColumns)
        mShownColumns = table.GetColumns(false);
    return mShownColumns;
}

// Complete means that the cache belongs to the row model in use and has as many rows as the model
// has entries: 150 cached rows for 200 entries are not enough. An empty model does not count as
// complete.
bool SVSceneDynamicTableDelegate::IsRowCacheComplete(const SVScript& script) const
{
    const SVNavDynamicTableDelegateData::Slot* slot = SVNavDynamicTableDelegateData::FindSlot(script, this);
    return slot && mRowModel && slot->rowData == mRowModel && !mRowModel->empty() && !slot->rowCache.empty() &&
           slot->rowCache.size() == mRowModel->size();
}

bool SVSceneDynamicTableDelegate::FiltersRows(SVScript* script) { return script && IsRowCacheComplete(*script); }

SVDynamicTableRows SVSceneDynamicTableDelegate::GetFilteredRows(SVDynamicTable& table, SVScript* script)
{
    SVDynamicTableRows rows;
    SVNavDynamicTableDelegateData::Slot* slot = script ? SVNavDynamicTableDelegateData::FindSlot(*script, this) : nullptr;
    if (!mRowModel || !slot || !slot->rowData)
        return rows;
    // Fetched once for the whole loop, since CachedRowPassesFilter asks for the columns at each
    // scene row. The guard ends the hold on every way out, exceptions included, so that later
    // calls fetch a fresh list.
    mShownColumns = table.GetColumns(false);
    mHoldsShownColumns = true;
    const SVScopeGuard release([this] { mHoldsShownColumns = false; });
    for (std::size_t index = 0; index < mRowModel->size(); ++index) {
        // Rows are cached under their model index, so one index serves both lookups. This is why
        // the cache has to be complete before the method is used.
        const SVDynamicTableRows::RowPtr& cached = slot->rowCache.at(static_cast<int>(index));
        if (CachedRowPassesFilter(*cached, (*mRowModel)[index], script, table))
            rows.Add(cached);
    }
    SortRows(rows, table.GetSortColumn());
    return rows;
}

// Answers whether row a belongs after row b. SortRows repeats these rules on prepared keys, so a
// change here has to be made there as well.
bool SVSceneDynamicTableDelegate::IsRowGreater(const SVTableTypes::Row& a, const SVTableTypes::Row& b,
                                               const std::string& sortColumn)
{
    std::string column = sortColumn.empty() ? std::string(kOrderColumn) : sortColumn;
    // Ties fall back to "Order", then to the rows' keys, so that the order is total.
    const auto byOrder = [&] {
        // Parsed as numbers, so that 10 comes after 9.
        const int orderA = sv::ParseInt(a.GetCellText(kOrderColumn).GetText());
        const int orderB = sv::ParseInt(b.GetCellText(kOrderColumn).GetText());
        if (orderA != orderB)
            return orderB < orderA;
        return b.GetIdentifier() < a.GetIdentifier();
    };
    // Character columns have no order of their own here; their rows are sorted by the text of the
    // colour column.
    if (IsCharacterColumn(column))
        column = kColorColumn;
    if (IsFixedOrdered(column))
        return byOrder();
    const std::string& textA = a.GetCellText(column).GetText();
    const std::string& textB = b.GetCellText(column).GetText();
    if (textA == textB)
        return byOrder();
    if (column == kLength) {
        // Compared as numbers, because as texts 10 would come before 2. Different texts that parse
        // to the same length fall back to "Order".
        const double lengthA = SVScriptUtils::ParseEighths(textA);
        const double lengthB = SVScriptUtils::ParseEighths(textB);
        if (lengthA != lengthB)
            return lengthB < lengthA;
        return byOrder();
    }
    // Case is ignored, so "Kitchen" and "KITCHEN" differ as texts yet tie here and go on to
    // "Order".
    const int compared = sv::CompareIgnoreCase(textA, textB);
    if (compared != 0)
        return compared > 0;
    return byOrder();
}

namespace {

// What IsRowGreater reads of one row, read once per sort.
struct SortKey {
    int order = 0;
    // Points into the row, as the text below does, so the keys are good only while the rows stay
    // alive and unchanged.
    const std::string* identifier = nullptr;
    // Stays null when the sort goes by "Order" alone.
    const std::string* text = nullptr;
    double length = 0.0;
    // Filled only for columns compared as text; a sort by length or by "Order" leaves it empty.
    std::u16string folded;
};

} // namespace

// Parses and folds each row's text once instead of at each comparison. For 1000 rows that is 1000
// foldings, where a sort makes roughly 10000 comparisons of two texts each.
void SVSceneDynamicTableDelegate::SortRows(SVDynamicTableRows& rows, const std::string& sortColumn)
{
    std::string column = sortColumn.empty() ? std::string(kOrderColumn) : sortColumn;
    if (IsCharacterColumn(column))
        column = kColorColumn;
    const bool byOrderOnly = IsFixedOrdered(column);
    const bool byLength = column == kLength;
    std::vector<SortKey> keys(static_cast<std::size_t>(rows.Size()));
    for (int stored = 0; stored < rows.Size(); ++stored) {
        const SVTableTypes::Row& row = rows.At(stored);
        SortKey& key = keys[static_cast<std::size_t>(stored)];
        key.order = sv::ParseInt(row.GetCellText(kOrderColumn).GetText());
        key.identifier = &row.GetIdentifier();
        if (byOrderOnly)
            continue;
        key.text = &row.GetCellText(column).GetText();
        if (byLength)
            key.length = SVScriptUtils::ParseEighths(*key.text);
        else
            key.folded = sv::tables::Folded(*key.text);
    }
    // Whether the row of key a sorts after the row of key b, as IsRowGreater answers.
    const auto greater = [&](const SortKey& a, const SortKey& b) {
        const auto byOrder = [&] {
            if (a.order != b.order)
                return b.order < a.order;
            return *b.identifier < *a.identifier;
        };
        // byOrderOnly has to be tested first: in that case the text pointers are null and must not
        // be followed.
        if (byOrderOnly || *a.text == *b.text)
            return byOrder();
        if (byLength)
            return a.length != b.length ? b.length < a.length : byOrder();
        const int compared = a.folded.compare(b.folded);
        return compared != 0 ? compared > 0 : byOrder();
    };
    // The arguments are swapped on purpose: a comes before b when b sorts after a. Both are
    // positions from before the sort, the ones under which the keys were filled.
    rows.SortByIndex([&](int a, int b) {
        return greater(keys[static_cast<std::size_t>(b)], keys[static_cast<std::size_t>(a)]);
    });
}

// Gives the first and last shown row of the element that begins at the row, or -1 twice when the
// row has no entry.
std::pair<int, int> SVSceneDynamicTableDelegate::GetRowGroupRange(SVDynamicTable& table, int row)
{
    SVScript* script = table.GetScript();
    const SVSPText* text = script ? script->GetText() : nullptr;
    if (!text || !mRowModel || row < 0 || row >= table.GetRowCountShown())
        return {-1, -1};
    const int first = EntryOfRow(table.GetRowRef(row));
    if (first < 0)
        return {-1, -1};
    const SVGenericRange<int> element =
        text->GetRange(SVElementRangeSpec((*mRowModel)[static_cast<std::size_t>(first)].range.start));
    int last = first;
    // Takes in the following entries as long as they lie wholly inside the element. For an element
    // from 100 to 500, entries 120 to 200 and 200 to 500 belong to it, and one from 500 to 640
    // ends the walk.
    while (last + 1 < static_cast<int>(mRowModel->size())) {
        const SVGenericRange<int>& next = (*mRowModel)[static_cast<std::size_t>(last + 1)].range;
        if (next.start < element.start || next.end > element.end)
            break;
        ++last;
    }
    const int shown = table.GetRows().FindKey((*mRowModel)[static_cast<std::size_t>(last)].key);
    // FindKey answers with a stored position, which still has to be turned into a shown one. If
    // the last entry is filtered out, the group shrinks to the row itself.
    return {row, shown < 0 ? row : table.DisplayIndexOf(shown)};
}

// Moves the row's text within the script, has the table rebuilt and returns the shown row where
// the text landed, or -1. Both from and to count shown rows.
int SVSceneDynamicTableDelegate::MoveRow(SVDynamicTable& table, int from, int to, bool wholeElement)
{
    SVScript* script = table.GetScript();
    SVSPText* text = script ? script->GetText() : nullptr;
    const int shown = table.GetRowCountShown();
    if (!text || !mRowModel || from < 0 || from >= shown || to > shown)
        return -1;
    // Rows name their entries through their "Order" cells, whatever the table's sort.
    const int entry = EntryOfRow(table.GetRowRef(from));
    if (entry < 0)
        return -1;
    // The end of the text stays the destination when to is negative or equals the number of shown
    // rows. Any other target puts the text in front of that row's entry.
    int destination = text->GetTextSize();
    if (to >= 0 && to < shown) {
        const int target = EntryOfRow(table.GetRowRef(to));
        if (target < 0)
            return -1;
        destination = (*mRowModel)[static_cast<std::size_t>(target)].range.start;
    }
    destination = std::max(destination, 0);
    const int start = (*mRowModel)[static_cast<std::size_t>(entry)].range.start;
    SVGenericRange<int> moved = (*mRowModel)[static_cast<std::size_t>(entry)].range;
    // Either the whole element moves, or just the stretch up to the next paragraph with an outline
    // level.
    if (wholeElement) {
        moved = text->GetRange(SVElementRangeSpec(start));
    } else {
        moved.end = text->GetTextSize();
        text->VisitElementParagraphs(SV::kForward, {start, text->GetTextSize(), false},
                                     [&](const SVGenericRange<int>& paragraph, SVElement::ClassType,
                                         const SVElement& element) {
            // The walk begins at the moved paragraph itself, which the first test passes over.
            // With start 100 and paragraphs at 100, 140 without a level and 300 with one, the
            // range becomes 100 to 300. If no such paragraph follows, it runs to the end of the
            // text.
            if (paragraph.start > start && element.GetOutlineLevel() > 0) {
                moved.end = paragraph.start;
                return kVisitorStop;
            }
            return kVisitorContinue;
        });
    }
    const SVGenericRange<int> placed =
        SVScriptUtils::MoveTextRange(*text, SVRangeSpec(moved.start, moved.end), SVRangeSpec(destination));
    // Nothing was placed, so no change is announced and the rows are left as they are.
    if (placed.start == SVScene::kUnresolved)
        return -1;
    SVNotificationCenter::GetInstance().PostNotification("Buffered Script Changed Message");
    // The table answers from rows that show the moved text, whether or not a panel refreshed it.
    InvalidateCache();
    // Has to come after the invalidation, so that the rows are made from the moved text. Entry
    // numbers taken before this point no longer apply, which is why the model is tested and
    // searched afresh below.
    table.Update();
    if (!mRowModel || mRowModel->empty())
        return -1;
    int answer = -1;
    // Searches from the back for the last entry that starts at or before the placed text. With
    // starts 0, 80 and 200 and text placed at 90, that is index 1.
    for (int index = static_cast<int>(mRowModel->size()) - 1; index >= 0; --index)
        if ((*mRowModel)[static_cast<std::size_t>(index)].range.start <= placed.start) {
            answer = index;
            break;
        }
    if (answer < 0)
        return -1;
    const Data& landed = (*mRowModel)[static_cast<std::size_t>(answer)];
    const int stored = table.GetRows().FindKey(landed.key);
    // A filter may hide the row that now holds the text. Then nothing is selected and -1 is
    // returned although the text has moved, and the message below still goes out.
    const int row = stored < 0 ? -1 : table.DisplayIndexOf(stored);
    if (row >= 0)
        table.SelectRow(row);
    const SVNavigateParagraphMessage message({landed.kind, static_cast<std::int64_t>(landed.modelIndex),
                                              landed.range.start},
                                             landed.key);
    // The message is a local passed by address, so a receiver must not keep the pointer after this
    // method ends.
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, &table));
    return row;
}

void SVSceneDynamicTableDelegate::CellDoubleClicked(SVDynamicTable& table, const SVTableTypes::Row& row,
                                                    const SVTableTypes::Column& column)
{
    // Without the select flag a single navigate message goes out and the script's selection is not
    // touched.
    Navigate(table, row, column, false);
}

void SVSceneDynamicTableDelegate::CellClicked(SVDynamicTable& table, const SVTableTypes::Row& row,
                                              const SVTableTypes::Column& column)
{
    Navigate(table, row, column, true);
}

// Serves both kinds of click. With select set it sends up to two messages in a fixed order, first
// the paragraph and then, for a scene, the character arc.
void SVSceneDynamicTableDelegate::Navigate(SVDynamicTable& table, const SVTableTypes::Row& row,
                                           const SVTableTypes::Column& column, bool select)
{
    const int entry = EntryOfRow(row);
    if (entry < 0)
        return;
    const Data& data = (*mRowModel)[static_cast<std::size_t>(entry)];
    // Entries of this kind send nothing and leave the selection alone.
    if (data.kind == RowKind::kOther)
        return;
    const SVParagraphLocator locator{data.kind, static_cast<std::int64_t>(data.modelIndex), data.range.start};
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    if (!select) {
        const SVNavigateParagraphMessage message(locator, data.key);
        centre.Dispatch(SVNotification(&message, &table));
        return;
    }
    SVScript* script = table.GetScript();
    // The selection moves only while the table is being edited, and before any message goes out,
    // so receivers already find it at the clicked row.
    if (table.IsEditing() && script && script->GetText())
        script->GetText()->SetSelection(SVRangeSpec(data.range.start), false);
    // Act rows send a message without a locator and stop there; no paragraph or arc message
    // follows.
    if (data.kind == RowKind::kNewAct || data.kind == RowKind::kEndOfAct) {
        const SVSelectActElementMessage message;
        centre.Dispatch(SVNotification(&message, &table));
        return;
    }
    const SVSelectParagraphMessage paragraph(locator, data.key);
    centre.Dispatch(SVNotification(&paragraph, &table));
    if (data.kind != RowKind::kScene)
        return;
    const std::string& id = column.mName;
    const std::vector<std::string>& fixed = GetFixedColumns();
    std::string name;
    // The name stays empty for a fixed column, and the arc message is sent all the same. A
    // character column passes its id as the name, an arc column the name that ArcCharacterName
    // takes from its id.
    if (!id.empty() && std::find(fixed.begin(), fixed.end(), id) == fixed.end())
        name = IsArcColumn(id) ? ArcCharacterName(id) : id;
    const SVSelectCharacterArcMessage arc(name);
    centre.Dispatch(SVNotification(&arc, &table));
}
