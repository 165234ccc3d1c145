// The characters pane's three charts from synthetic tallies, and its filter sets per pair of
// traits, over a windowless script document.
#include "model/navigator/NavigatorTestSupport.h"

#include "core/services/app/SVUsageEvents.h"
#include "core/services/notify/SVNotification.h"
#include "model/cast/SVCharacterTraits.h"
#include "model/navigator/characters/SVNavCharactersController.h"
#include "model/script/filters/SVFilterSetManagerBase.h"
#include "support/fakes/SVTestCollabSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace navigatortest;
using Controller = SVNavCharactersController;
using Strings = std::vector<std::string>;

// Keeps each state the pane asks for, in order, so a test can look at the latest one after a
// refresh.
class RecordingCharactersPane : public Controller {
public:
    void SetEnabled(bool enabled) override { enabledStates.push_back(enabled); }
    std::vector<bool> enabledStates;
};

// Writes each event as "event/label" and drops the third argument. The list is only referred to,
// so it must outlive the counter.
class UsageEvents : public SVUsageEventCounter {
public:
    explicit UsageEvents(std::vector<std::string>& events) : mEvents(events) {}
    void Record(const std::string& event, const std::string& label, const std::string&) override
    {
        mEvents.push_back(event + "/" + label);
    }

private:
    std::vector<std::string>& mEvents;
};

// Two scenes of three women each: in the first the third (not speaking) comes after two who
// speak; in the second all three speak. A third scene has only BOB.
std::string CastScenes()
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<Scrivora DocumentType="Script" Template="No" Version="6">
  <Content>
    <Paragraph Type="Scene Heading"><Text>INT. KITCHEN - DAY</Text></Paragraph>
    <Paragraph Type="Character"><Text>ANNA</Text></Paragraph>
    <Paragraph Type="Dialogue"><Text>One.</Text></Paragraph>
    <Paragraph Type="Character"><Text>BETH</Text></Paragraph>
    <Paragraph Type="Dialogue"><Text>Two.</Text></Paragraph>
    <Paragraph Type="Scene Heading"><Text>EXT. GARDEN - NIGHT</Text></Paragraph>
    <Paragraph Type="Character"><Text>ANNA</Text></Paragraph>
    <Paragraph Type="Dialogue"><Text>Three.</Text></Paragraph>
    <Paragraph Type="Character"><Text>BETH</Text></Paragraph>
    <Paragraph Type="Dialogue"><Text>Four.</Text></Paragraph>
    <Paragraph Type="Character"><Text>CARA</Text></Paragraph>
    <Paragraph Type="Dialogue"><Text>Five.</Text></Paragraph>
    <Paragraph Type="Scene Heading"><Text>INT. HALL - DAY</Text></Paragraph>
    <Paragraph Type="Character"><Text>BOB</Text></Paragraph>
    <Paragraph Type="Dialogue"><Text>Six.</Text></Paragraph>
  </Content>
</Scrivora>
)";
}

class SVNavCharactersControllerTest : public NavigatorFixture {
protected:
    SVNavCharactersControllerTest() : window(CastScenes())
    {
        Front(&window);
        // CARA is in the kitchen's cast without a line there, but speaks in the garden. That gives
        // the kitchen three women of whom two speak.
        window.Script().GetScene(0).AddCastMember("CARA", SVAttributedString(std::string()), false);
        SVCharacterTraits& traits = Traits();
        traits.AddTrait("Gender");
        traits.AddTrait("Age");
        traits.AddTrait("Role");
        for (const char* woman : {"ANNA", "BETH"})
            traits.SetCharacterValue("Female", "Gender", woman);
        // The lower case and the trailing space are wanted. The charts keep this value apart from
        // "Female", while the scenes chart matches the two as one.
        traits.SetCharacterValue("female ", "Gender", "CARA");
        traits.SetCharacterValue("Male", "Gender", "BOB");
        // Installed before the pane is made, so that the pane's events are recorded from the
        // start.
        SVUsageEventCounter::GetInstance(std::make_unique<UsageEvents>(events));
        pane = std::make_unique<RecordingCharactersPane>();
        pane->StartObserving();
    }
    ~SVNavCharactersControllerTest() override
    {
        // The pane goes first, while the script and the counter it uses still exist. The counter
        // is then reset before the list it writes to is destroyed.
        pane.reset();
        SVUsageEventCounter::Reset();
    }
    SVCharacterTraits& Traits() { return *window.Script().GetCharacterTraits(); }
    // Announces a tally of the names with their dialogues, as the characters table does.
    void Gather(const std::vector<std::pair<std::string, int>>& records)
    {
        // The fixture keeps the tally alive after the announcement, because the pane does not: a
        // test that resets this member makes the tally disappear for the pane too.
        tally = std::make_shared<std::vector<SVCharacterData>>();
        for (const auto& [name, dialogues] : records) {
            SVCharacterData data;
            data.name = name;
            data.dialogues = dialogues;
            tally->push_back(data);
        }
        const SVCastReportDataGathered gathered(tally);
        SVNotificationCenter::GetInstance().Dispatch(SVNotification(&gathered, nullptr));
    }
    static Strings Labels(const SVPieChartRing& ring)
    {
        Strings labels;
        for (const SVPieChartValue& slice : ring)
            labels.push_back(slice.label);
        return labels;
    }
    static std::vector<double> Values(const SVPieChartRing& ring)
    {
        std::vector<double> values;
        for (const SVPieChartValue& slice : ring)
            values.push_back(slice.value);
        return values;
    }

    ScriptWindow window;
    std::vector<std::string> events;
    std::shared_ptr<std::vector<SVCharacterData>> tally;
    std::unique_ptr<RecordingCharactersPane> pane;
};

TEST_F(SVNavCharactersControllerTest, PaletteCyclesPastNineAndTheUnassignedSliceComesFirstInGrey)
{
    // Ten values with one to ten characters each, and two characters without a value.
    Controller::Counts first;
    // V101 has one character and V110 has ten, so ordering by count and ordering by name give the
    // same sequence, which makes the expected labels easy to compute.
    for (int value = 1; value <= 10; ++value)
        first["V" + std::to_string(100 + value)] = value;
    // By its count of 2 this slice would stand among the others; it comes first all the same.
    first[""] = 2;
    const Controller::Rings rings = Controller::BuildPieRings(first, {}, false);
    ASSERT_EQ(rings.first.size(), 11U);
    EXPECT_EQ(rings.first[0].label, "");
    EXPECT_EQ(rings.first[0].color, Controller::GetUnassignedColor());
    const std::vector<SVColor>& palette = Controller::GetPalette();
    // The slice at position n takes colour n modulo 9: position 8 gets colour 8, position 9 goes
    // back to 0 and position 10 gets 1.
    const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 8, 0, 1};
    for (std::size_t slice = 1; slice < rings.first.size(); ++slice) {
        EXPECT_EQ(rings.first[slice].label, "V" + std::to_string(100 + slice));
        EXPECT_EQ(rings.first[slice].color, palette[static_cast<std::size_t>(expected[slice - 1])]) << slice;
    }
    EXPECT_TRUE(rings.second.empty());
    EXPECT_EQ(Controller::GetUnassignedColor(), SVColor(0xCB20, 0xCB20, 0xCB20));
}

TEST_F(SVNavCharactersControllerTest, ChartsCountAndWeighTheTallyByTraitValues)
{
    Traits().SetCharacterValue("Adult", "Age", "ANNA");
    Traits().SetCharacterValue("Child", "Age", "BETH");
    Traits().SetCharacterValue("Adult", "Age", "BOB");
    // By characters, "Female" is 2 (ANNA and BETH) and the others 1 each. By dialogues it is 5 + 1
    // = 6, with 4 for "Male", 2 for "female " and 7 for DAN, who has no gender. Slices run from
    // small to large, except that the unassigned one leads even with 7.
    Gather({{"ANNA", 5}, {"BETH", 1}, {"BOB", 4}, {"CARA", 2}, {"DAN", 7}});
    pane->SetTrait(0, "Gender");
    // Three values tie at one character. After the unassigned slice the tie is broken by plain
    // character order, where the capital in "Male" comes before the small letter in "female ".
    const Controller::Rings& counted = pane->GetTraitChart();
    // DAN has no gender; "female " and "Female" are two values of the chart.
    EXPECT_EQ(Labels(counted.first), (Strings{"", "Male", "female ", "Female"}));
    EXPECT_EQ(Values(counted.first), (std::vector<double>{1, 1, 1, 2}));
    EXPECT_TRUE(counted.second.empty()) << "one trait, one ring";
    const Controller::Rings& weighed = pane->GetWeightedChart();
    EXPECT_EQ(Labels(weighed.first), (Strings{"", "female ", "Male", "Female"}));
    EXPECT_EQ(Values(weighed.first), (std::vector<double>{7, 2, 4, 6}));

    // The second trait adds an inner ring, grouped by the outer slices: DAN without an age, BOB as
    // adult, CARA without an age, then ANNA as adult and BETH as child under "Female".
    pane->SetTrait(1, "Age");
    const Controller::Rings& split = pane->GetTraitChart();
    // Inner slices follow their parents, lightened step by step from the parent's colour.
    EXPECT_EQ(Labels(split.second), (Strings{"", "Adult", "", "Adult", "Child"}));
    const SVColor female = split.first[3].color;
    const auto lighter = [](const SVColor& colour) {
        // Channels have 16 bits. 0xE5E5 + 0x1A1A is exactly 0xFFFF, so anything from 0xE5E6 up
        // would overflow and is held at the maximum.
        const auto step = [](int channel) { return channel < 0xE5E6 ? channel + 0x1A1A : 0xFFFF; };
        return SVColor(step(colour.GetRed()), step(colour.GetGreen()), step(colour.GetBlue()));
    };
    EXPECT_EQ(split.second[3].color, lighter(female));
    EXPECT_EQ(split.second[4].color, lighter(lighter(female)));
    // CARA's inner slice has no age and so takes the unassigned grey, not a lighter shade of its
    // parent's colour.
    EXPECT_EQ(split.second[2].color, Controller::GetUnassignedColor());

    // Equal counts order by their text; a ring of one value gets a black slice of nothing.
    Controller::Counts pair{{"Male", 2}, {"Female", 2}};
    EXPECT_EQ(Labels(Controller::BuildPieRings(pair, {}, false).first), (Strings{"Female", "Male"}));
    // The extra slice has the value 0, so it changes no proportion, and the inner ring gets one
    // too. With no counts at all nothing is added and the ring stays empty.
    const Controller::Rings single = Controller::BuildPieRings({{"Female", 3}}, {{"Female", {{"Adult", 3}}}}, true);
    ASSERT_EQ(single.first.size(), 2U);
    EXPECT_EQ(single.first[1].value, 0.0);
    EXPECT_EQ(single.first[1].color, SVColor::Black());
    EXPECT_EQ(single.first[1].label, "");
    EXPECT_EQ(single.second.size(), 2U);
    EXPECT_TRUE(Controller::BuildPieRings({}, {}, true).first.empty());
}

TEST_F(SVNavCharactersControllerTest, ScenesChartCountsScenesWithEnoughMatchingCharacters)
{
    Gather({{"ANNA", 2}, {"BETH", 2}, {"CARA", 1}, {"BOB", 1}});
    pane->SetTrait(0, "Gender");
    struct Case {
        std::uint64_t minimum;
        std::string attribute;
        Strings appearances;
        std::vector<double> appearanceValues;
        Strings speaking;
        std::vector<double> speakingValues;
    };
    // For a minimum of 3 women the kitchen and the garden qualify and the hall does not, hence {1,
    // 2}. Only the garden has three who speak, so the two split into one "<3 Speaking" and one
    // "Speaking". At 2 both count as speaking. At 4 no scene qualifies: the outer ring keeps one
    // slice of 0 and the inner one is empty.
    for (const Case& c : std::vector<Case>{
             // The kitchen's third woman does not speak: it counts as less than three speaking.
             {3, "FEMALE", {"", "Appearances"}, {1, 2}, {"", "<3 Speaking", "Speaking"}, {1, 1, 1}},
             {2, "Female", {"", "Appearances"}, {1, 2}, {"", "Speaking"}, {1, 2}},
             {4, "Female", {"Appearances"}, {0}, {}, {}},
             {1, "Male", {"", "Appearances"}, {2, 1}, {"", "Speaking"}, {2, 1}},
         }) {
        pane->SetMinCount(c.minimum);
        pane->SetAttribute(0, c.attribute);
        EXPECT_EQ(Labels(pane->GetScenesAppearanceRing()), c.appearances) << c.minimum << c.attribute;
        EXPECT_EQ(Values(pane->GetScenesAppearanceRing()), c.appearanceValues) << c.minimum << c.attribute;
        EXPECT_EQ(Labels(pane->GetScenesSpeakingRing()), c.speaking) << c.minimum << c.attribute;
        EXPECT_EQ(Values(pane->GetScenesSpeakingRing()), c.speakingValues) << c.minimum << c.attribute;
    }
    // These colours are those of the last case, "Male" with a minimum of 1, where both rings have
    // just two slices.
    EXPECT_EQ(pane->GetScenesAppearanceRing()[0].color, Controller::GetUnassignedColor());
    EXPECT_EQ(pane->GetScenesAppearanceRing()[1].color, Controller::GetPalette()[1]);
    EXPECT_EQ(pane->GetScenesSpeakingRing()[1].color, Controller::GetPalette()[0]);
    // Without an attribute the scenes chart is empty.
    pane->SetAttribute(0, "");
    EXPECT_TRUE(pane->GetScenesAppearanceRing().empty());
    // The front document is no session's: the pane's controls are on.
    ASSERT_FALSE(pane->enabledStates.empty());
    EXPECT_TRUE(pane->enabledStates.back());
}

TEST_F(SVNavCharactersControllerTest, FilterSetsBringBackTheChoicesOfEachTraitPair)
{
    Gather({{"ANNA", 2}});
    pane->SetTrait(0, "Gender");
    pane->SetTrait(1, "Age");
    pane->SetAttribute(0, " Female\t");
    pane->SetAttribute(1, "Adult");
    pane->SetMinCount(3);
    // Another pair starts from the choices as they stand; the first pair comes back whole.
    pane->SetTrait(1, "Role");
    pane->SetAttribute(0, "Male");
    pane->SetMinCount(2);
    pane->SetTrait(1, "Age");
    EXPECT_EQ(pane->GetAttribute(0), "Female") << "kept trimmed";
    EXPECT_EQ(pane->GetAttribute(1), "Adult");
    EXPECT_EQ(pane->GetMinCount(), 3U);
    pane->SetTrait(1, "Role");
    EXPECT_EQ(pane->GetAttribute(0), "Male");
    EXPECT_EQ(pane->GetMinCount(), 2U);
    // The pair swapped is another pair.
    pane->SetTrait(0, "Role");
    pane->SetTrait(1, "Gender");
    EXPECT_EQ(pane->GetMinCount(), 2U) << "nothing stored for it yet";
    const auto* manager = sv::navigator::GetFilterSetManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetAll().size(), 2U) << "one set per pair";

    // A new pane starts with the script's current set.
    RecordingCharactersPane second;
    EXPECT_EQ(second.GetTraitName(0), "Gender");
    EXPECT_EQ(second.GetTraitName(1), "Role");
    EXPECT_EQ(second.GetAttribute(0), "Male");

    // A stored count that is not a number, or below one, reads one.
    for (const char* count : {"many", "-3", "0"}) {
        SVFilterSet stored = sv::navigator::BuildFilterSet(*pane);
        stored.erase(SVFilter("Count", 0, "MIN", nullptr));
        stored.emplace("Count", 0, "MIN", std::make_shared<SVFilter>(count));
        sv::navigator::LoadFilterSet(*pane, &stored);
        EXPECT_EQ(pane->GetMinCount(), 1U) << count;
    }
}

TEST_F(SVNavCharactersControllerTest, UsageEventsOnlyForChangesAndChartsFollowTheNotifications)
{
    Gather({{"ANNA", 2}, {"BOB", 1}});
    // Seven calls give four events. The repeated trait, the attribute that differs only in case
    // and the minimum of 1, which is already the value, change nothing. Choosing a trait is
    // recorded as "ChangeScenesAttr" and choosing an attribute as "ChangeTrait", each with its
    // number counted from 1.
    pane->SetTrait(0, "Gender");
    pane->SetTrait(0, "Gender");
    pane->SetAttribute(0, "Female");
    pane->SetAttribute(0, "FEMALE");
    pane->SetMinCount(1);
    pane->SetMinCount(2);
    pane->SetTrait(1, "Age");
    EXPECT_EQ(events, (Strings{"ChangeScenesAttr1/Inclusivity", "ChangeTrait1/Inclusivity",
                               "ChangeScenesNumber/Inclusivity", "ChangeScenesAttr2/Inclusivity"}));
    // The selected character is kept; a tally that is gone leaves the charts as they are.
    SVNotificationCenter::GetInstance().PostNotificationWithInfo(Controller::kSelectedCharacter, "BOB");
    EXPECT_EQ(pane->GetSelectedCharacter(), "BOB");
    const std::vector<double> before = Values(pane->GetTraitChart().first);
    // This drops the tally itself. The refresh finds nothing to count and keeps the charts it has,
    // where an empty tally would be a different case.
    tally.reset();
    pane->RefreshData();
    EXPECT_EQ(Values(pane->GetTraitChart().first), before);
    // In a session the controls go off.
    auto shared = std::shared_ptr<SVDocument>(&window.document.Document(), [](SVDocument*) {});
    SVTestCollabSession session(shared);
    Gather({{"ANNA", 2}});
    EXPECT_FALSE(pane->enabledStates.back());
    // Without an active script the charts are empty.
    Front(nullptr);
    pane->RefreshData();
    EXPECT_TRUE(pane->GetTraitChart().first.empty());
}

} // namespace
