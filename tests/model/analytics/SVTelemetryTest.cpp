/*
 * Checks the feature-use counts from the call that counts them to the OTLP JSON a loopback
 * collector receives. The fixture names the collector and shortens the export interval before a
 * test enables the service, and `CountFeatureUse` then feeds whatever counter is installed.
 * Exports are awaited by pumping the main thread, and the helpers flatten the nested JSON into
 * maps and sorted points that can be compared whole. The other tests follow the counter through
 * disabling, enabling again, termination and a run without consent.
 */
#include "AnalyticsFixture.h"

#include "core/services/app/SVUsageEvents.h"
#include "core/services/net/SVJson.h"
#include "model/analytics/SVAnalyticsSteps.h"
#include "model/analytics/SVFeatureUseMeter.h"

#include <map>

namespace sv::analytics::test {
namespace {

using Attributes = std::map<std::string, std::string>;

// The OTLP key/value list as a map of its string values.
Attributes KeyValues(const SVJson& json, const std::string& path) {
    Attributes values;
    // Each list element arrives as JSON text and is parsed again on its own. A key that occurs
    // twice keeps its last value.
    json.ForEach(path, [&](const SVJson::Member& member) {
        const SVJson pair(member.Get<std::string>());
        values[pair.GetMember("key").Get<std::string>()] = pair.GetMember("stringValue").Get<std::string>();
        return true;
    });
    return values;
}

// One data point: its attributes and the count, as the collector reads them.
struct Point {
    Attributes attributes;
    std::string count;
    // OTLP's JSON form writes 64-bit integers as strings, so both time stamps must be text; the
    // count is read as a string for the same reason.
    bool timesAreText = false;
    // Orders by attributes alone; the count plays no part.
    bool operator<(const Point& other) const { return attributes < other.attributes; }
};

std::vector<Point> Points(const SVJson& json) {
    std::vector<Point> points;
    json.ForEach("resourceMetrics.*.scopeMetrics.*.metrics.*.sum.dataPoints.*", [&](const SVJson::Member& member) {
        const SVJson point(member.Get<std::string>());
        points.push_back({KeyValues(point, "attributes.*"), point.GetMember("asInt").Get<std::string>(),
                          point.GetMember("startTimeUnixNano").IsString() &&
                              point.GetMember("timeUnixNano").IsString()});
        return true;
    });
    // Sorting frees the tests from the order in which the exporter lists its points.
    std::sort(points.begin(), points.end());
    return points;
}

// The first value at the path as text, so strings, integers and booleans can be compared alike: a
// numeric 2 gives "2". A path that matches nothing gives an empty string, any other type "?".
std::string Text(const SVJson& json, const std::string& path) {
    std::string text;
    json.ForEach(path, [&](const SVJson::Member& member) {
        text = member.IsString() ? member.Get<std::string>() : member.IsInt() ? std::to_string(member.Get<int>())
               : member.IsBool()  ? (member.Get<bool>() ? "true" : "false")
                                  : "?";
        // Returning false ends the walk at the first match, where the other helpers return true to
        // see every element.
        return false;
    });
    return text;
}

class SVTelemetryTest : public AnalyticsTest {
protected:
    SVTelemetryTest() : collector(&Accepting) {
        UseCollector(collector);
        // The interval is set through a static function, before any test enables the service; 20
        // ms lets an export arrive quickly.
        SVTelemetryProvider::SetExportInterval(std::chrono::milliseconds(20));
    }

    // Waits for an export whose body satisfies the check; its body.
    std::string AwaitExport(const std::function<bool(const std::string&)>& check) {
        // Stays empty if no body passes within the 20 seconds, so callers must check for that
        // before parsing.
        std::string found;
        PumpMainUntil(
            *mainThread,
            [&] {
                // Goes through everything received so far on each round; of several matching
                // bodies the latest wins.
                for (const HttpExchange& exchange : collector.GetExchanges())
                    if (check(exchange.body))
                        found = exchange.body;
                return !found.empty();
            },
            std::chrono::seconds(20));
        return found;
    }

    LoopbackHttpServer collector;
};

TEST_F(SVTelemetryTest, AnExportCarriesTheResourceScopeAndCumulativeCountsKeyedByFeatureCategoryAndTrigger) {
    Service().Enable();
    // The first two calls end up with the same attributes and so share one point with count 2; the
    // third gets a point of its own.
    CountFeatureUse("Revisions On", {{"category", "Revision"}, {"trigger.source", "Menu"}, {"feature", "mine"}});
    CountFeatureUse("Revisions On", {{"category", "Revision"}, {"trigger.source", "Menu"}});
    CountFeatureUse("PlotwallView", {{"category", "Plotwall"}, {"trigger.source", "Toolbar"}});
    // An export may leave before all calls are counted. The counts are cumulative, so a body with
    // a 2 includes both uses of the same feature.
    const std::string body =
        AwaitExport([](const std::string& text) { return text.find("\"asInt\":\"2\"") != std::string::npos; });
    ASSERT_FALSE(body.empty());
    // Method, target and header are read from the first export, which need not be the one whose
    // body was found.
    const HttpExchange first = collector.GetExchanges().front();
    EXPECT_EQ(first.method, "POST");
    EXPECT_EQ(first.target, "/v1/metrics");
    EXPECT_EQ(first.Header("Content-Type"), "application/json");

    const SVJson json(body);
    // Whole maps are compared, so an additional attribute fails the test just as a missing one
    // does.
    EXPECT_EQ(KeyValues(json, "resourceMetrics.*.resource.attributes.*"),
              (Attributes{{"service.name", "sv-desktop"},
                          {"os.name", "Linux"},
                          {"service.version", ""},
                          {"deployment.environment", "prod"},
                          {"user.id", GetAnalyticsId()}}));
    // Without this, an empty id on both sides would pass the comparison above.
    EXPECT_FALSE(GetAnalyticsId().empty());
    EXPECT_EQ(Text(json, "resourceMetrics.*.scopeMetrics.*.scope.name"), "scrivora");
    EXPECT_EQ(Text(json, "resourceMetrics.*.scopeMetrics.*.scope.version"), "1.0.0");
    const std::string metric = "resourceMetrics.*.scopeMetrics.*.metrics.*.";
    EXPECT_EQ(Text(json, metric + "name"), "feature.usage");
    EXPECT_EQ(Text(json, metric + "unit"), "1");
    EXPECT_EQ(Text(json, metric + "description"), "Counts how many times a feature is used");
    // In OTLP, 2 stands for cumulative: each export repeats the total since the start time, not
    // the change since the last export.
    EXPECT_EQ(Text(json, metric + "sum.aggregationTemporality"), "2");
    EXPECT_EQ(Text(json, metric + "sum.isMonotonic"), "true");
    const std::vector<Point> points = Points(json);
    ASSERT_EQ(points.size(), 2u);
    // "category" is the first key in the map and "Plotwall" sorts before "Revision", so the
    // feature counted last comes first here.
    EXPECT_EQ(points[0].attributes,
              (Attributes{{"category", "Plotwall"}, {"feature", "PlotwallView"}, {"trigger.source", "Toolbar"}}));
    EXPECT_EQ(points[0].count, "1");
    // The caller's own "feature" is replaced by the feature's name.
    EXPECT_EQ(points[1].attributes,
              (Attributes{{"category", "Revision"}, {"feature", "Revisions On"}, {"trigger.source", "Menu"}}));
    EXPECT_EQ(points[1].count, "2");
    EXPECT_TRUE(points[0].timesAreText && points[1].timesAreText);
}

// Withdrawal drops the counts unsent; consent given again counts afresh through a new meter,
// and only the termination's shut-down exports once more.
TEST_F(SVTelemetryTest, DisablingDiscardsTheCountsAndEnablingAgainCountsThroughANewMeter) {
    // Replaces the fixture's 20 ms before the service is enabled. With an hour between exports,
    // the one found at the end can only come from the termination.
    SVTelemetryProvider::SetExportInterval(std::chrono::hours(1));
    Service().Enable();
    SVFeatureUseMeter* first = Service().GetTelemetryProvider()->GetMeter();
    Service().Enable(); // a second Initialize installs nothing new
    EXPECT_EQ(Service().GetTelemetryProvider()->GetMeter(), first);
    CountFeatureUse("Revisions Dialog", {{"category", "Revision"}});
    Service().Disable();
    EXPECT_EQ(SVFeatureUseCounter::GetExisting(), nullptr);
    CountFeatureUse("Revisions Dialog", {{"category", "Revision"}}); // not counted
    // An export already under way would have to finish before the connection count means anything.
    EXPECT_TRUE(PumpMainUntil(*mainThread, [] { return !Service().GetTelemetryProvider()->IsExporting(); }));
    EXPECT_EQ(collector.GetConnectionCount(), 0);

    Service().Enable();
    EXPECT_NE(SVFeatureUseCounter::GetExisting(), nullptr);
    // A different feature from the discarded one, so a count that survived the withdrawal would
    // show up as a second point.
    CountFeatureUse("Activated Collaboration", {{"category", "Collaboration"}, {"trigger.source", "Menu"}});
    TerminateAnalytics();
    EXPECT_EQ(SVFeatureUseCounter::GetExisting(), nullptr);
    // Nothing is pumped in between: the final export must have reached the collector by the time
    // `TerminateAnalytics` returns.
    ASSERT_EQ(collector.GetExchanges().size(), 1u);
    const std::vector<Point> points = Points(SVJson(collector.GetExchanges()[0].body));
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].attributes.at("feature"), "Activated Collaboration");
    EXPECT_EQ(points[0].count, "1");
    TerminateAnalytics(); // a second shut-down exports nothing more
    EXPECT_EQ(collector.GetExchanges().size(), 1u);
}

TEST_F(SVTelemetryTest, WithoutConsentNothingIsCountedOrExported) {
    CountFeatureUse("PlotwallView", {{"category", "Plotwall"}, {"trigger.source", "Menu"}});
    // The service was not enabled in this test, so disabling and terminating must both cope with
    // there being no provider.
    Service().Disable();
    EXPECT_EQ(Service().GetTelemetryProvider(), nullptr);
    EXPECT_EQ(SVFeatureUseCounter::GetExisting(), nullptr);
    TerminateAnalytics();
    EXPECT_EQ(collector.GetConnectionCount(), 0);
}

} // namespace
} // namespace sv::analytics::test
