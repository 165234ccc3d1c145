/*
 * Moves filter sets between the XML tree and the script's filter set manager for one identifier.
 * Reading turns each top-level "Filter" chain into one SVFilter, queues the finished sets and adds
 * them to the manager last, because the order of the adds decides which set ends up current.
 * Writing sorts before it emits, so the iteration order of the manager and of the sets does not
 * reach the file. The methods share one cursor, so each step down needs its step back up.
 */
#include "model/scriptxml/characters/SVXMLFilterSetsNode.h"

#include "core/services/logs/SVLogStream.h"
#include "model/script/SVScript.h"
#include "model/script/filters/SVFilterSetManager.h"
#include "model/scriptxml/characters/SVXMLChildWalk.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLNewNode.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <limits>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// The decimal number at the start of the text ("12ab" is 12, "x" and "" are 0), saturated to
// the 32-bit range.
std::int32_t ReadIndex(const std::string& text)
{
    // On overflow from_chars leaves the number untouched, so the first character supplies the
    // sign; it exists, since an empty text is a different error. "3000000000" fits the long long
    // and is clamped to 2147483647.
    long long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc::result_out_of_range)
        number = text.front() == '-' ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    else if (error != std::errc())
        return 0;
    return static_cast<std::int32_t>(std::clamp<long long>(number, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

// One level of a filter chain as read, before the chain is linked.
struct FilterLevel {
    std::string name;
    std::int32_t index = 0;
    std::string value;
};

using FilterKey = std::tuple<std::int32_t, const std::string&, const std::string&>;

FilterKey KeyOf(const SVFilter& filter)
{
    // The index compares as a number, so 2 sorts before 10; name and value only break ties.
    return {filter.GetIndex(), filter.GetName(), filter.GetValue()};
}

// The set's filters by index, name and value.
std::vector<const SVFilter*> OrderedFilters(const SVFilterSet& set)
{
    // The pointers refer into the set, which must outlive the result and stay unchanged meanwhile.
    std::vector<const SVFilter*> filters;
    filters.reserve(set.size());
    for (const SVFilter& filter : set)
        filters.push_back(&filter);
    std::sort(filters.begin(), filters.end(), [](const SVFilter* a, const SVFilter* b) { return KeyOf(*a) < KeyOf(*b); });
    return filters;
}

bool OrderedBefore(const std::vector<const SVFilter*>& a, const std::vector<const SVFilter*>& b)
{
    // A set whose filters are the beginning of another's comes first.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](const SVFilter* x, const SVFilter* y) { return KeyOf(*x) < KeyOf(*y); });
}

} // namespace

SVFilter SVXMLFilterSetsNode::ReadFilter()
{
    // Goes down collecting levels, then builds from the inside out, since a filter takes its
    // sub-filter on construction. For Filter a > Filter b > Match x, levels is [a, b] and
    // innermost is x; the loop wraps x in b, and the return wraps that in a.
    std::vector<FilterLevel> levels;
    std::shared_ptr<SVFilter> innermost;
    for (;;) {
        FilterLevel level;
        level.name = mXML.GetAttribute("Name");
        if (mXML.HasAttribute("Index"))
            level.index = ReadIndex(mXML.GetAttribute("Index"));
        level.value = mXML.GetAttribute("Value");
        levels.push_back(std::move(level));
        // A nested "Filter" takes precedence over a "Match". The move has already happened when
        // the depth is checked, so at the limit the cursor must step back before the loop ends,
        // leaving the deepest level without a sub-filter.
        if (mXML.MoveToChild("Filter")) {
            if (static_cast<int>(levels.size()) < kMaxFilterDepth)
                continue;
            mXML.MoveToParent();
            if (!mDepthLogged) {
                SVLogStream::Log("filter sets: filters nested deeper than " + std::to_string(kMaxFilterDepth) +
                                 " levels were dropped");
                mDepthLogged = true;
            }
        } else if (mXML.MoveToChild("Match")) {
            innermost = std::make_shared<SVFilter>(mXML.GetText());
            mXML.MoveToParent();
        }
        break;
    }
    // One step fewer than there are levels, as the first level is the element the cursor started
    // on.
    for (std::size_t up = 1; up < levels.size(); ++up)
        mXML.MoveToParent();
    while (levels.size() > 1) {
        FilterLevel& level = levels.back();
        innermost = std::make_shared<SVFilter>(std::move(level.name), level.index, std::move(level.value),
                                               std::move(innermost));
        levels.pop_back();
    }
    FilterLevel& top = levels.front();
    return SVFilter(std::move(top.name), top.index, std::move(top.value), std::move(innermost));
}

bool SVXMLFilterSetsNode::Read(const std::string& identifier)
{
    // Without a "FilterSets" the script is left without a manager, as a save of such a script
    // writes none.
    if (!mXML.MoveToChild("FilterSets"))
        return true;
    mXML.MoveToParent();
    SVFilterSetManagerBase* manager = mScript.GetFilterSetManager(identifier);
    if (!manager) {
        std::unique_ptr<SVFilterSetManagerBase> made =
            std::make_unique<SVFilterSetManager<SVNavCharacterFilterSetHasher>>();
        manager = mScript.AddFilterSetManager(identifier, made);
    }
    // Sets A, B (marked), C, D (marked) queue up as C, A, B, D, so D is added last; with no marks,
    // A, B, C become C, B, A and A is last.
    std::deque<SVFilterSet> queue;
    sv::xml::ForEachChild(mXML, "FilterSets", [&] {
        sv::xml::ForEachChild(mXML, "FilterSet", [&] {
            SVFilterSet set;
            sv::xml::ForEachChild(mXML, "Filter", [&] { set.insert(ReadFilter()); });
            if (set.empty())
                return;
            if (mXML.GetAttribute("Default") == "Yes")
                queue.push_back(std::move(set));
            else
                queue.push_front(std::move(set));
        });
    });
    for (const SVFilterSet& set : queue)
        manager->Add(set);
    return true;
}

void SVXMLFilterSetsNode::WriteFilter(const SVFilter& filter)
{
    // Each level that has a sub-filter opens a "Filter" and stays inside it; the last level
    // becomes the "Match", and depth counts the elements to climb out of.
    const SVFilter* at = &filter;
    int depth = 0;
    while (at->GetSubFilter()) {
        mXML.AddChild("Filter");
        ++depth;
        mXML.SetAttribute("Name", at->GetName());
        mXML.SetAttribute("Index", at->GetIndex());
        mXML.SetAttribute("Value", at->GetValue());
        at = at->GetSubFilter().get();
    }
    {
        SVXMLNewNode match(mXML, "Match");
        match.AddText(at->GetValue());
    }
    for (; depth > 0; --depth)
        mXML.MoveToParent();
}

void SVXMLFilterSetsNode::Write(const std::string& identifier)
{
    const SVFilterSetManagerBase* manager = mScript.GetFilterSetManager(identifier);
    if (!manager)
        return;
    const std::vector<SVFilterSet> sets = manager->GetAll();
    const SVFilterSet* current = manager->GetCurrent();
    std::vector<std::vector<const SVFilter*>> ordered;
    ordered.reserve(sets.size());
    for (const SVFilterSet& set : sets)
        ordered.push_back(OrderedFilters(set));
    // Sorts positions instead of the sets, so that sets[i] and ordered[i] keep belonging together
    // and the pointers in ordered stay valid.
    std::vector<std::size_t> order(sets.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return OrderedBefore(ordered[a], ordered[b]); });
    SVXMLNewNode node(mXML, "FilterSets");
    for (const std::size_t i : order) {
        SVXMLNewNode setNode(mXML, "FilterSet");
        // Compared by value, because sets holds copies and an address would not match.
        if (current && *current == sets[i])
            setNode.SetAttribute("Default", SVXMLBoolToString(true));
        for (const SVFilter* filter : ordered[i])
            WriteFilter(*filter);
    }
}
