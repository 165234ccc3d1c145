#pragma once

// The tagged 120-page screenplay of the tag benchmarks: BenchScriptScreenplay.h's script with
// 3,000 tagged runs (five words of every action paragraph) of 200 definitions in 10 categories,
// checked before any benchmark times it.
#include "BenchScriptScreenplay.h"

#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/script/SVScript.h"
#include "model/tags/SVTagManager.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace bench_tags {

[[noreturn]] inline void Fail(const char* why)
{
    std::fprintf(stderr, "The tagged screenplay is not sound: %s\n", why);
    std::abort();
}

inline constexpr int kTaggedRuns = 3000;

// The five words of the action line that are tagged, as offsets in its paragraph.
inline constexpr std::pair<int, int> kWords[5] = {{0, 4}, {5, 12}, {17, 23}, {25, 33}, {35, 42}};

// 10 categories of 20 definitions each, every second one linked to the next; five words of each
// action paragraph tagged, the definitions taken in turn.
inline void TagScreenplay(bench_script::screenplay& bench)
{
    SVScript& script = *bench.script;
    SVTagManager& tags = *script.GetTagManager();
    std::vector<SVUUID> definitions;
    for (int c = 0; c < 10; ++c) {
        const SVUUID category = tags.CreateTagCategory("Category " + std::to_string(c),
                                                       SVFontDesc::OnlyTextColor(SVColor(c * 6000, 0, 0)));
        for (int d = 0; d < 20; ++d) {
            definitions.push_back(tags.CreateTagDefinition("THING " + std::to_string(c) + "-" + std::to_string(d), category));
            if (d % 2 == 1)
                tags.AddDefinitionLink(definitions[definitions.size() - 2], definitions.back());
        }
    }
    int tagged = 0;
    for (const int start : bench.paragraphStarts) {
        if (tagged == kTaggedRuns)
            break;
        if (script.GetElementTypeAt(SVRangeSpec(start)) != SVElement::kAction)
            continue;
        for (const auto& [from, to] : kWords) {
            if (tagged == kTaggedRuns)
                break;
            const SVUUID& definition = definitions[static_cast<std::size_t>(tagged) % definitions.size()];
            if (tags.AddTag(definition, {start + from, start + to}, false) == 0)
                Fail("a word could not be tagged");
            ++tagged;
        }
    }
    if (tags.GetTagDefinitionCount() != 200 || tagged != kTaggedRuns ||
        script.CountTaggedRuns(SVRangeSpec(0, bench.Text().GetTextSize())) != kTaggedRuns)
        Fail("the tags are not all there");
}

} // namespace bench_tags
