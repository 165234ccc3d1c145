/*
 * Computes the pane's three pie charts and keeps the writer's choices in step with the filter sets
 * of the active script. Changing a trait loads the choices stored for the new pair, while changing
 * a value or the minimum stores them; both then rebuild the charts through RefreshData. The trait
 * charts need the character records that a cast report notification delivers, and the scenes chart
 * reads the scenes' cast lists. The active script is looked up afresh at each use, and without one
 * the charts are emptied.
 */
#include "model/navigator/characters/SVNavCharactersController.h"

#include "core/services/app/SVUsageEvents.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/display/SVDisplayPane.h"
#include "core/services/display/SVScriptPaneInterface.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/strings/SVCase.h"
#include "model/navigator/SVNavigator.h"
#include "model/script/SVScript.h"
#include "model/script/filters/SVFilterSetManagerBase.h"
#include "model/script/scenes/SVScene.h"
#include "model/windows/SVSessionDocument.h"

#include <algorithm>

namespace sv::navigator::characters {

// A character's value of the trait; "" when the trait is not chosen or the character has none.
std::string ValueOf(const SVCharacterTraits* traits, const std::string& character, const std::string& trait)
{
    return traits && !trait.empty() ? traits->GetCharacterValue(character, trait) : std::string();
}

std::string Trimmed(const std::string& text) { return SVCharacterTraits::Trimmed(text); }

// Slices in chart order: the one without a value first, then fewer before more, equal counts by
// their labels' bytes.
std::vector<std::pair<std::string, double>> Ordered(const SVNavCharactersController::Counts& counts)
{
    // The map has no fixed order and BuildPieRings gives out colours by position, so sorting keeps
    // equal data in equal colours. For example, "B" 2, "A" 2 and an empty label with 5 come out as
    // the empty label, "A", "B".
    std::vector<std::pair<std::string, double>> entries(counts.begin(), counts.end());
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        if (a.first.empty() != b.first.empty())
            return a.first.empty();
        if (a.second != b.second)
            return a.second < b.second;
        return a.first < b.first;
    });
    return entries;
}

// Adds one step and stops at full intensity: 0x4545 becomes 0x5F5F, 0xE5E5 becomes exactly 0xFFFF,
// and anything above that is capped.
int Lightened(int channel) { return channel < 0xE5E6 ? channel + 0x1A1A : 0xFFFF; }

// A ring of one slice gets a zero-sized black one after it, so that it draws as a ring.
void CloseRing(SVPieChartRing& ring)
{
    if (ring.size() == 1)
        ring.emplace_back(SVColor::Black(), std::string(), 0.0);
}

} // namespace sv::navigator::characters

namespace chars = sv::navigator::characters;

// During construction the call reaches this class's AttachToPane and RefreshData, not a derived
// pane's overrides, so no platform controls are touched before they exist.
SVNavCharactersController::SVNavCharactersController() { AttachToPane(nullptr); }

// The notification centre was given a plain pointer to this object, so it has to be withdrawn
// before the object goes away.
SVNavCharactersController::~SVNavCharactersController() { StopObserving(); }

// The order matters: BuildPieRings starts at entry 1, and RefreshScenesChart takes entries 0, 1
// and 2 by position.
const std::vector<SVColor>& SVNavCharactersController::GetPalette()
{
    static const std::vector<SVColor> palette = {
        SVColor(0xD7D7, 0x3030, 0x2727), SVColor(0x4545, 0x7575, 0xB4B4), SVColor(0xF4F4, 0x6D6D, 0x4343),
        SVColor(0x7474, 0xADAD, 0xD1D1), SVColor(0xFDFD, 0xAEAE, 0x6161), SVColor(0xABAB, 0xD9D9, 0xE9E9),
        SVColor(0xFEFE, 0xE0E0, 0x9090), SVColor(0xE0E0, 0xF3F3, 0xF8F8), SVColor(0xFFFF, 0xFFFF, 0xBFBF),
    };
    return palette;
}

const SVColor& SVNavCharactersController::GetUnassignedColor()
{
    static const SVColor grey(0xCB20, 0xCB20, 0xCB20);
    return grey;
}

SVScript* SVNavCharactersController::GetActiveScript()
{
    const SVDisplayMgr::Holder& display = SVDisplayMgr::GetInstance();
    // A dynamic_cast of null gives null, so a missing display manager, no active pane and a pane
    // of another kind all end in the same null result.
    auto* pane = dynamic_cast<SVScriptPaneInterface*>(display ? display->GetActivePane() : nullptr);
    return pane ? dynamic_cast<SVScript*>(pane->GetScript()) : nullptr;
}

const std::string& SVNavCharactersController::GetTraitName(int index) const
{
    // The result is a reference, so an invalid index needs an empty string that outlives the call.
    static const std::string none;
    return IsValidTraitIndex(index) ? mChosenTraits[static_cast<std::size_t>(index)] : none;
}

const std::string& SVNavCharactersController::GetAttribute(int index) const
{
    static const std::string none;
    return IsValidTraitIndex(index) ? mChosenAttributes[static_cast<std::size_t>(index)] : none;
}

const SVCharacterTraits::TraitMap& SVNavCharactersController::GetTraits() const
{
    static const SVCharacterTraits::TraitMap none;
    const SVScript* script = GetActiveScript();
    const SVCharacterTraits* traits = script ? script->GetCharacterTraits() : nullptr;
    return traits ? traits->GetTraits() : none;
}

std::vector<std::string> SVNavCharactersController::GetTraitValues(const std::string& traitName) const
{
    const SVScript* script = GetActiveScript();
    const SVCharacterTraits* traits = script ? script->GetCharacterTraits() : nullptr;
    return traits ? traits->GetTraitValues(traitName) : std::vector<std::string>();
}

void SVNavCharactersController::SaveEverything()
{
    if (SVNavigator::GetInstance()->IsEditSaveEnabled())
        sv::navigator::SaveFilterSet(*this);
}

void SVNavCharactersController::StartObserving()
{
    StartObservingNavigation();
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    for (const char* name : {kSelectedCharacter, kTableCellUpdated, SVCastReportDataGathered::kName, kDocumentOpened})
        centre.AddObserver(this, name);
}

void SVNavCharactersController::StopObserving() { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }

void SVNavCharactersController::AttachToPane(SVScriptPaneInterface*)
{
    // Without a script there is no manager either, so LoadFilterSet resets the choices and
    // RefreshData empties the charts.
    if (!GetActiveScript()) {
        sv::navigator::LoadFilterSet(*this);
        RefreshData();
        return;
    }
    const SVFilterSetManagerBase* manager = sv::navigator::GetFilterSetManager();
    // When the manager has no current set, the null passed here makes LoadFilterSet search by the
    // traits already chosen.
    sv::navigator::LoadFilterSet(*this, manager ? manager->GetCurrent() : nullptr);
}

void SVNavCharactersController::Notify(const SVNotification& notification)
{
    // The base observer gets each notification first, even when there is no active script and the
    // rest is skipped.
    SVNavBottomPaneObserver::Notify(notification);
    SVScript* script = GetActiveScript();
    if (!script)
        return;
    const std::string name = notification.GetName();
    if (name == kSelectedCharacter) {
        mSelectedCharacter = notification.GetInfo();
    } else if (name == kTableCellUpdated) {
        RefreshData();
    } else if (name == SVCastReportDataGathered::kName) {
        // The records are held only weakly. Once their owner releases them, RefreshData can no
        // longer lock them and leaves the charts as they are.
        if (const auto* gathered = dynamic_cast<const SVCastReportDataGathered*>(notification.GetMessage()))
            mCastReportData = gathered->GetData();
        RefreshData();
    } else if (name == kDocumentOpened) {
        // The scenes chart is computed from the cast lists, so they are brought up to date before
        // the refresh.
        script->RefreshAllCastLists();
        RefreshData();
    }
}

void SVNavCharactersController::SetTrait(int index, const std::string& name)
{
    if (!IsValidTraitIndex(index))
        return;
    std::string& trait = mChosenTraits[static_cast<std::size_t>(index)];
    // Compared before the assignment, because the member is overwritten next and LoadFilterSet may
    // write it again.
    const bool changed = trait != name;
    trait = name;
    // Runs after the assignment, since the stored set is searched by the new pair of traits.
    // Saving here instead would put the old pair's values and minimum under the new pair.
    sv::navigator::LoadFilterSet(*this);
    RefreshData();
    if (changed)
        TrackUsageEvent(index == 0 ? "ChangeScenesAttr1" : "ChangeScenesAttr2", kUsageCategory);
}

void SVNavCharactersController::SetAttribute(int index, const std::string& value)
{
    if (!IsValidTraitIndex(index))
        return;
    std::string& attribute = mChosenAttributes[static_cast<std::size_t>(index)];
    // A change of letter case alone, such as "female" to "Female", is stored but not reported as a
    // change; the scenes chart ignores case as well.
    const bool changed = !sv::EqualsIgnoreCase(attribute, value);
    attribute = value;
    sv::navigator::SaveFilterSet(*this);
    RefreshData();
    if (changed)
        TrackUsageEvent(index == 0 ? "ChangeTrait1" : "ChangeTrait2", kUsageCategory);
}

void SVNavCharactersController::SetMinCount(std::uint64_t count)
{
    const bool changed = count != mMinCount;
    mMinCount = count;
    sv::navigator::SaveFilterSet(*this);
    RefreshData();
    if (changed)
        TrackUsageEvent("ChangeScenesNumber", kUsageCategory);
}

void SVNavCharactersController::ClearCharts()
{
    mTraitChart = {};
    mWeightedChart = {};
    mScenesChart = {};
}

// Builds the outer ring from trait 1 and, slice by slice in the same order, the inner ring from
// trait 2. As the inner counts of a value add up to its outer count, the inner slices line up with
// the outer slice they divide.
SVNavCharactersController::Rings SVNavCharactersController::BuildPieRings(const Counts& first,
                                                                          const InnerCounts& inner, bool withSecond)
{
    Rings rings;
    const std::vector<SVColor>& palette = GetPalette();
    std::size_t next = 1;
    for (const auto& [label, count] : chars::Ordered(first)) {
        SVColor colour = GetUnassignedColor();
        if (!label.empty()) {
            // Labelled slices take entries 1 to 8, the ninth takes entry 0 and the tenth starts
            // again at 1. The slice without a label uses up no colour.
            colour = palette[next];
            next = (next + 1) % palette.size();
        }
        rings.first.emplace_back(colour, label, count);
        if (!withSecond)
            continue;
        const auto children = inner.find(label);
        if (children == inner.end())
            continue;
        // Each labelled inner slice is one step lighter than the one before, starting from the
        // outer colour: under 0x4545 the red channel runs 0x5F5F, 0x7979. Unlabelled slices are
        // grey and do not advance the shade.
        SVColor running = colour;
        for (const auto& [childLabel, childCount] : chars::Ordered(children->second)) {
            if (childLabel.empty()) {
                rings.second.emplace_back(GetUnassignedColor(), childLabel, childCount);
                continue;
            }
            running = SVColor(chars::Lightened(running.GetRed()), chars::Lightened(running.GetGreen()),
                              chars::Lightened(running.GetBlue()));
            rings.second.emplace_back(running, childLabel, childCount);
        }
    }
    chars::CloseRing(rings.first);
    chars::CloseRing(rings.second);
    return rings;
}

void SVNavCharactersController::RefreshData()
{
    SVScript* script = GetActiveScript();
    if (!script) {
        ClearCharts();
        return;
    }
    // The lock keeps the records alive for the whole computation. When they are gone, the scenes
    // chart and the enabled state are left unchanged too.
    const std::shared_ptr<std::vector<SVCharacterData>> data = mCastReportData.lock();
    if (!data)
        return;
    // Nothing is announced while the charts are rebuilt.
    const SVNotificationScope held(true, SVNotificationCenter::NameSet{});
    const SVCharacterTraits* traits = script->GetCharacterTraits();
    const std::string& trait1 = mChosenTraits[0];
    const std::string& trait2 = mChosenTraits[1];
    if (!trait1.empty()) {
        Counts count1;
        Counts sum1;
        InnerCounts count2;
        InnerCounts sum2;
        // Characters without a value are gathered under the empty label. Two characters of value
        // "F" with 10 and 5 dialogues count as 2 in the first chart and 15 in the weighted one.
        for (const SVCharacterData& record : *data) {
            const std::string value1 = chars::ValueOf(traits, record.name, trait1);
            const std::string value2 = chars::ValueOf(traits, record.name, trait2);
            count1[value1] += 1.0;
            count2[value1][value2] += 1.0;
            sum1[value1] += record.dialogues;
            sum2[value1][value2] += record.dialogues;
        }
        // With the same trait chosen twice, each outer slice would hold a single inner slice of
        // the same value, so the second ring is left out.
        const bool second = !trait2.empty() && trait2 != trait1;
        mTraitChart = BuildPieRings(count1, count2, second);
        mWeightedChart = BuildPieRings(sum1, sum2, second);
    } else {
        mTraitChart = {};
        mWeightedChart = {};
    }
    RefreshScenesChart(*script);
    // Without a display manager or a front document the controls keep their present state.
    if (SVDisplayMgr* display = SVDisplayMgr::GetInstance().get())
        if (SVDocument* document = display->GetFrontDocument())
            SetEnabled(!sv::session::IsSessionDocument(document));
}

void SVNavCharactersController::RefreshScenesChart(SVScript& script)
{
    const std::string& attribute1 = mChosenAttributes[0];
    const int scenes = script.GetSceneCount();
    if (attribute1.empty() || scenes == 0) {
        mScenesChart = {};
        return;
    }
    const SVCharacterTraits* traits = script.GetCharacterTraits();
    const std::string& trait1 = mChosenTraits[0];
    const std::string& trait2 = mChosenTraits[1];
    const std::string& attribute2 = mChosenAttributes[1];
    // The second condition counts only when it has its own trait and a value; otherwise characters
    // are matched on the first alone.
    const bool useSecond = !trait2.empty() && trait2 != trait1 && !attribute2.empty();
    std::uint64_t qualifying = 0;
    std::uint64_t speakingScenes = 0;
    for (int index = 0; index < scenes; ++index) {
        std::uint64_t matches = 0;
        bool qualifies = false;
        bool speaking = false;
        for (const SVCastMember& member : script.GetScene(index).GetCastList()) {
            // A character without the trait yields an empty text, which cannot match because
            // attribute1 was found non-empty above.
            if (!sv::EqualsIgnoreCase(chars::Trimmed(chars::ValueOf(traits, member.GetName(), trait1)), attribute1))
                continue;
            if (useSecond &&
                !sv::EqualsIgnoreCase(chars::Trimmed(chars::ValueOf(traits, member.GetName(), trait2)), attribute2))
                continue;
            if (++matches >= mMinCount) {
                qualifies = true;
                speaking = speaking || member.IsSpeaking();
            }
        }
        // A scene adds at most one to each total, however many of its characters match, so
        // qualifying cannot exceed the number of scenes and the subtraction below cannot wrap.
        if (qualifies) {
            ++qualifying;
            if (speaking)
                ++speakingScenes;
        }
    }
    const std::vector<SVColor>& palette = GetPalette();
    const double others = static_cast<double>(static_cast<std::uint64_t>(scenes) - qualifying);
    mScenesChart = {};
    // With no qualifying scene the first ring holds one zero-sized slice and the second stays
    // empty.
    if (qualifying == 0) {
        mScenesChart.first.emplace_back(GetUnassignedColor(), kAppearances, 0.0);
        return;
    }
    // Both rings add up to the number of scenes, so they line up. With 10 scenes, 4 qualifying and
    // 3 of those speaking, the first ring is 6 and 4, the second 6, 1 and 3. The remainder is
    // added even when it is 0, so each ring has at least two slices and needs no CloseRing.
    mScenesChart.first.emplace_back(GetUnassignedColor(), std::string(), others);
    mScenesChart.first.emplace_back(palette[1], kAppearances, static_cast<double>(qualifying));
    mScenesChart.second.emplace_back(GetUnassignedColor(), std::string(), others);
    if (qualifying > speakingScenes)
        mScenesChart.second.emplace_back(palette[2], "<" + std::to_string(mMinCount) + " " + kSpeaking,
                                         static_cast<double>(qualifying - speakingScenes));
    if (speakingScenes > 0)
        mScenesChart.second.emplace_back(palette[0], kSpeaking, static_cast<double>(speakingScenes));
}
