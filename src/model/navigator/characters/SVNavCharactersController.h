#pragma once

#include "model/navigator/SVNavBottomPaneController.h"
#include "model/navigator/SVNavBottomPaneObserver.h"
#include "model/navigator/characters/SVPieChartValue.h"
#include "model/cast/SVCharacterTraits.h"
#include "model/reports/SVCastReportDataGathered.h"
#include "model/script/filters/SVFilter.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class SVFilterSetManagerBase;
class SVNavCharactersController;
class SVScript;

// The characters pane's filter sets (SVNavCharacterFilterSets.cpp): the current choices as a set
// ("Trait" 0 and 1 with their values, "Count" 0 "MIN" with the minimum), kept in the active
// script's manager under "InclusivityAnalysis".
namespace sv::navigator {

inline constexpr char kFilterSetsName[] = "InclusivityAnalysis";

// The active script's manager, made and handed to the script when it has none; null without an
// active script.
SVFilterSetManagerBase* GetFilterSetManager();
SVFilterSet BuildFilterSet(const SVNavCharactersController& controller);
// Stores the current choices (they replace the set of the same traits and become current).
void SaveFilterSet(const SVNavCharactersController& controller);
// Takes the choices of the set, or of the stored set of the current traits when none is given
// (nothing changes when there is none); without a manager the choices are reset.
void LoadFilterSet(SVNavCharactersController& controller, const SVFilterSet* set = nullptr);

} // namespace sv::navigator

// The characters pane of the navigator without its controls: the inclusivity analysis under the
// characters table. The writer chooses up to two character traits, a value of each and a minimum
// number of characters; from the script's traits, the characters table's counts ("Cast Report
// Data Gathered") and the scenes' cast lists the pane computes three pie charts:
// - how many characters have each value of trait 1, and within each, of trait 2;
// - the same, each character weighted by its number of dialogues;
// - how many scenes hold at least the minimum number of characters with the chosen values, and
//   how many of those have such a character speaking.
// The choices are kept per script as a filter set per pair of traits, so choosing a pair again
// brings back the values and minimum last used with it. The platform pane derives from it, shows
// the controls and draws the charts. Main thread only.
class SVNavCharactersController : public SVNavBottomPaneController, public SVNavBottomPaneObserver {
public:
    using Rings = std::pair<SVPieChartRing, SVPieChartRing>;
    using Counts = std::unordered_map<std::string, double>;
    using InnerCounts = std::unordered_map<std::string, Counts>;

    static constexpr char kSelectedCharacter[] = "Navigator Selected Character";
    static constexpr char kTableCellUpdated[] = "Table Cell Updated";
    static constexpr char kDocumentOpened[] = "document opened";
    static constexpr char kUsageCategory[] = "Inclusivity";
    static constexpr char kAppearances[] = "Appearances";
    static constexpr char kSpeaking[] = "Speaking";

    // Restores the active script's current filter set, then observes nothing until
    // StartObserving.
    SVNavCharactersController();
    ~SVNavCharactersController() override;

    // ---- the bottom pane ----
    // Computes the three charts again.
    void RefreshData() override;
    // Stores the current choices while the navigator's edits are saved.
    void SaveEverything() override;
    void SavePending() override {}
    void SaveForPane(SVScriptPaneInterface*) override {}
    void RegisterMessageHandler(SVMessageHandler*) override {}
    void StartObserving() override;
    void StopObserving() override;
    // Restores the active script's filter set, whatever the pane.
    void AttachToPane(SVScriptPaneInterface* pane) override;

    void Notify(const SVNotification& notification) override;
    // The platform pane enables or disables its controls.
    virtual void SetEnabled(bool /*enabled*/) {}
    // Trait 0 or 1: the values and minimum kept for the new pair come back, the charts follow.
    virtual void SetTrait(int index, const std::string& name);

    const std::string& GetTraitName(int index) const;
    const std::string& GetAttribute(int index) const;
    static bool IsValidTraitIndex(int index) { return index == 0 || index == 1; }
    std::uint64_t GetMinCount() const { return mMinCount; }
    const std::string& GetSelectedCharacter() const { return mSelectedCharacter; }
    void SetAttribute(int index, const std::string& value);
    void SetMinCount(std::uint64_t count);
    // The active script's traits; an empty map without one.
    const SVCharacterTraits::TraitMap& GetTraits() const;
    // The values defined for the trait, in byte order; none without an active script.
    std::vector<std::string> GetTraitValues(const std::string& traitName) const;
    const Rings& GetTraitChart() const { return mTraitChart; }
    const Rings& GetWeightedChart() const { return mWeightedChart; }
    const SVPieChartRing& GetScenesAppearanceRing() const { return mScenesChart.first; }
    const SVPieChartRing& GetScenesSpeakingRing() const { return mScenesChart.second; }

    // The nine colours of the charts, and the colour of what has no value.
    static const std::vector<SVColor>& GetPalette();
    static const SVColor& GetUnassignedColor();
    // The two rings of a chart from the counts per value of trait 1 and, within each, of trait 2.
    static Rings BuildPieRings(const Counts& first, const InnerCounts& inner, bool withSecond);

    // The script of the display manager's active pane when it is a script pane; else null.
    static SVScript* GetActiveScript();

    friend void sv::navigator::LoadFilterSet(SVNavCharactersController& controller, const SVFilterSet* set);

private:
    void RefreshScenesChart(SVScript& script);
    void ClearCharts();

    std::string mSelectedCharacter;
    std::array<std::string, 2> mChosenTraits;
    std::array<std::string, 2> mChosenAttributes;
    std::uint64_t mMinCount = 1;
    Rings mTraitChart;
    Rings mWeightedChart;
    Rings mScenesChart;
    std::weak_ptr<std::vector<SVCharacterData>> mCastReportData;
};
