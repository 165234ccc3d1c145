/*
 * Splits a scene heading into intro, location and time of day and fetches the formatted text of
 * each part found. SourcesOf collects the separators and list names, Split works on plain text and
 * these sources alone, and BuildAttributedParts then locates the stored parts in the scene's
 * heading. The split has to come first, because the formatted parts are looked up from its
 * results.
 */
#include "model/keys/SVSceneDynamicSceneHeading.h"

#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/strings/SVTextUtilities.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/script/scenes/SVScene.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>

namespace {

// Tab, carriage return and space.
constexpr std::string_view kBlanks = sv::kTrimSet;

std::string Trimmed(std::string text, std::string_view set)
{
    sv::Trim(text, set);
    return text;
}

std::string TrimmedRight(std::string text, std::string_view set)
{
    sv::TrimRight(text, set);
    return text;
}

// Whether an entry of a Cuewise list, upper-cased and without blanks at its ends, is the text.
bool ListHolds(const std::vector<std::string>& entries, const std::string& text)
{
    // Each entry is taken by value, so the list itself stays unchanged. Only the entry is
    // normalised; the text has to arrive upper-cased and trimmed to match.
    return std::any_of(entries.begin(), entries.end(), [&text](std::string entry) {
        sv::ToUpper(entry);
        return Trimmed(std::move(entry), kBlanks) == text;
    });
}

// The attributed text of the first occurrence of the part in the heading, from the scene's start.
SVAttributedString AttributedPartOf(const SVScene& scene, const std::u16string& heading, const std::string& part)
{
    // Offsets and lengths count UTF-16 units, so the part is converted before the search: an "é"
    // is two bytes in UTF-8 but one unit here.
    const std::u16string wide = sv::ToUTF16(part);
    const std::size_t at = heading.find(wide);
    if (at == std::u16string::npos)
        return {};
    return scene.GetHeadingAttributedText(static_cast<int>(at), static_cast<int>(wide.size()));
}

} // namespace

// A script without text gives empty sources; with no separators to split at, the whole heading
// becomes the location.
SVSceneDynamicSceneHeading::SVSceneDynamicSceneHeading(const SVScene& scene, const SVScript& script)
    : SVSceneDynamicSceneHeading(scene, script.GetText() ? SourcesOf(*script.GetText()) : Sources{})
{
    mText = script.GetText();
}

SVSceneDynamicSceneHeading::Sources SVSceneDynamicSceneHeading::SourcesOf(const SVSPText& text)
{
    const SVCuewiseLists& lists = text.GetCuewiseLists();
    // The sources hold copies of the separators and names, so a split does not depend on the lists
    // afterwards.
    Sources sources{lists.GetSceneIntroSeparator(), lists.GetTimeOfDaySeparator(), {}, {}};
    for (const SVNameObject& entry : lists.GetNames(SVCuewiseListIndex::kTimesOfDay))
        sources.timesOfDay.push_back(entry.GetName());
    for (const SVNameObject& entry : lists.GetNames(SVCuewiseListIndex::kLocations))
        sources.locations.push_back(entry.GetName());
    return sources;
}

SVSceneDynamicSceneHeading::SVSceneDynamicSceneHeading(const SVScene& scene, const Sources& sources)
    : mText(scene.GetScriptText())
{
    Parts parts = Split(scene.GetHeadingText(0), sources);
    mIntro = std::move(parts.intro);
    mLocation = std::move(parts.location);
    mTimeOfDay = std::move(parts.timeOfDay);
    BuildAttributedParts(scene, 0);
}

SVSceneDynamicSceneHeading::Parts SVSceneDynamicSceneHeading::Split(const std::string& heading, const Sources& sources)
{
    // For "INT. HOUSE - DAY" with ". " and " - ", the intro ends at 3, the rest is "HOUSE - DAY",
    // the "-" is found at 6, and the parts are INT, HOUSE and DAY.
    Parts parts;
    const std::string& introSeparator = sources.introSeparator;
    const std::string introSet = Trimmed(introSeparator, kBlanks);
    std::string rest = heading;
    const std::size_t found = heading.empty() || introSet.empty() ? std::string::npos
                                                                     : heading.find_first_of(introSet);
    if (found != std::string::npos) {
        parts.intro = heading.substr(0, found);
        std::size_t skip = 0;
        if (heading.compare(found, introSeparator.size(), introSeparator) == 0) {
            skip = introSeparator.size();
        } else {
            // Only part of the separator: step over the separator characters the heading holds.
            while (found + skip < heading.size() && skip < introSet.size() && heading[found + skip] == introSet[skip])
                ++skip;
            // The search above stops at any one of the separator's characters, not just its first.
            // With ".-" and "INT-HOUSE" the loop matches nothing, and the minimum of 1 still steps
            // over the "-" to leave HOUSE.
            skip = std::max<std::size_t>(skip, 1);
        }
        const std::size_t restStart = std::min(found + skip, heading.size());
        rest = heading.substr(restStart);
    }

    const std::string& timeSeparator = sources.timeSeparator;
    const std::string timeSet = Trimmed(timeSeparator, kBlanks);
    // An empty separator yields the end of the rest, not npos, so the time of day comes out empty
    // and the location takes the whole rest.
    const std::size_t at = timeSet.empty() ? rest.size() : rest.find(timeSet);
    if (at == std::string::npos) {
        parts.location = TrimmedRight(rest, timeSeparator);
        return parts;
    }
    std::string trimSet = timeSet;
    trimSet.append(kBlanks);
    const std::string candidate = Trimmed(rest.substr(at), trimSet);
    // A listed location may contain the separator itself: with "-" and DRIVE-IN in the locations,
    // the candidate IN is no known time of day, so the name stays whole. When neither list knows
    // the text, it is split all the same.
    if (!ListHolds(sources.timesOfDay, candidate) && ListHolds(sources.locations, rest)) {
        parts.location = TrimmedRight(rest, timeSeparator);
        return parts;
    }
    parts.timeOfDay = candidate;
    parts.location = TrimmedRight(rest.substr(0, at), timeSeparator);
    return parts;
}

void SVSceneDynamicSceneHeading::BuildAttributedParts(const SVScene& scene, int flags)
{
    const std::u16string heading = sv::ToUTF16(scene.GetHeadingText(flags));
    if (!scene.HasText())
        return;
    // The intro is a prefix of the heading, so its range starts at 0 and needs no search.
    if (!mIntro.empty())
        mAttributedIntro = scene.GetHeadingAttributedText(0, static_cast<int>(sv::ToUTF16(mIntro).size()));
    if (!mLocation.empty())
        mAttributedLocation = AttributedPartOf(scene, heading, mLocation);
    if (!mTimeOfDay.empty())
        mAttributedTimeOfDay = AttributedPartOf(scene, heading, mTimeOfDay);
}
