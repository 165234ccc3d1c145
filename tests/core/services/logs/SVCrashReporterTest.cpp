/*
 * Runs the crash reporter in a temporary home folder and reads back the JSON reports it writes
 * there. Reports are written even before Start, which supplies the installation id and, given
 * consent and an endpoint, sends the waiting reports in the background. Fatal signals are raised
 * in a forked child, and the parent then examines the file left behind. The sending tests set the
 * preferences before Start, wait for a loopback server to see the request, and call Close before
 * they look at the folder, since Close waits for a send under way.
 */
#include "core/services/logs/SVCrashReporter.h"
#include "core/services/logs/SVFatalSignalHandler.h"
#include "core/services/prefs/SVPreferences.h"
#include "support/runtime/LoopbackHttpServer.h"
#include "support/fakes/SVFakeApp.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

class CrashReporterTest : public testing::Test {
protected:
    void SetUp() override {
        mReporter = CreateCrashReporter();
        mFolder = SVCrashReporter::GetReportFolder();
        // A fatal failure here skips the test body, so no test goes on to read or delete files in
        // an unexpected folder.
        ASSERT_EQ(mFolder, mHome.GetDataHome() + "/Scrivora/Scrivora 13/sentry/");
        EXPECT_EQ(SVTempHome::Permissions(mFolder), 0700u);
    }
    // Some tests have closed the reporter themselves by now, so Close has to bear being called
    // twice.
    void TearDown() override { mReporter->Close(); }

    // The names in the report folder, in byte order.
    std::vector<std::string> Files() const {
        // A folder that cannot be opened gives an empty list. Hidden files are included, which the
        // test with the unfinished part file relies on.
        std::vector<std::string> names;
        if (DIR* folder = ::opendir(mFolder.c_str())) {
            while (const dirent* entry = ::readdir(folder)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..")
                    names.push_back(name);
            }
            ::closedir(folder);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    rapidjson::Document ReadReport(const std::string& name) const {
        rapidjson::Document report;
        // Parse copies the strings into the document, so the report does not depend on the
        // temporary file text.
        report.Parse(SVTempHome::ReadFile(mFolder + name).c_str());
        EXPECT_FALSE(report.HasParseError()) << name;
        return report;
    }

    // The one report in the folder.
    rapidjson::Document OnlyReport() const {
        const std::vector<std::string> files = Files();
        EXPECT_EQ(files.size(), 1u);
        return files.empty() ? rapidjson::Document() : ReadReport(files[0]);
    }

    // Looking up a missing member with [] is an assertion failure in RapidJSON, so object, member
    // and type are tested in this order first.
    static std::string Text(const rapidjson::Value& value, const char* name) {
        return value.IsObject() && value.HasMember(name) && value[name].IsString() ? value[name].GetString() : "<none>";
    }

    // A failed ASSERT leaves only this helper; the calling test carries on with its own checks.
    static void ExpectContext(const rapidjson::Document& report, const std::string& user) {
        EXPECT_EQ(Text(report, "release"), "Scrivora 13@13.3.4");
        EXPECT_EQ(Text(report, "environment"), "release");
        EXPECT_EQ(Text(report, "platform"), "native");
        ASSERT_TRUE(report.HasMember("user"));
        EXPECT_EQ(Text(report["user"], "id"), user);
        EXPECT_TRUE(std::regex_match(Text(report, "event_id"), std::regex("[0-9a-f]{32}")));
        ASSERT_TRUE(report.HasMember("timestamp") && report["timestamp"].IsInt64());
        // Rules out a zero stamp or one counted from the start of the process.
        EXPECT_GT(report["timestamp"].GetInt64(), 1600000000);
    }

    // Runs the body in a child process, which must die of a signal; answers how it died.
    static int DieInChild(void (*body)()) {
        const pid_t child = ::fork();
        if (child == 0) {
            // If the body returns, the child has to end right after it, or it would run the rest
            // of the test and its teardown as a second process on the same folder. Exit status 0
            // therefore tells the parent that the body survived.
            body();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    }

    // Members are built in this order and destroyed in reverse, so the temporary home is there
    // before the preferences and the reporter and outlasts them both.
    SVTempHome mHome;
    SVScopedPreferences mPreferences;
    std::unique_ptr<SVCrashReporter> mReporter;
    std::string mFolder;
};

// A default reply counts as acceptance, upon which the reporter deletes the report it sent.
HttpReply Accept(const HttpExchange&) { return HttpReply(); }

// Sending runs in the background; waits (at most ten seconds) until the server has seen the count.
bool WaitForExchanges(const LoopbackHttpServer& server, std::size_t count) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.GetExchanges().size() < count) {
        // A fixed end time keeps a send that never comes from hanging the test; the caller asserts
        // on the false.
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::yield();
    }
    return true;
}

} // namespace

TEST_F(CrashReporterTest, AnExceptionReportCarriesItsContextAndFrames) {
    EXPECT_TRUE(mReporter->IsEnabled());
    mReporter->Start("install-1");
    // The first address lies in the test program, so its frame can name a package. No module holds
    // 0x10, so that frame keeps its address and has no package member.
    void* frames[2] = {reinterpret_cast<void*>(&CreateCrashReporter), reinterpret_cast<void*>(std::uintptr_t{0x10})};
    // The quotes and the line break must come back unchanged, which they do only if they are
    // escaped in the JSON.
    mReporter->ReportException("std::runtime_error: \"disk\"\n", frames, 2);

    const std::vector<std::string> files = Files();
    ASSERT_EQ(files.size(), 1u);
    const rapidjson::Document report = ReadReport(files[0]);
    EXPECT_EQ(files[0], Text(report, "event_id") + ".json");
    EXPECT_EQ(SVTempHome::Permissions(mFolder + files[0]), 0600u);
    ExpectContext(report, "install-1");
    EXPECT_EQ(Text(report, "level"), "error");
    const rapidjson::Value& exception = report["exception"]["values"][0];
    EXPECT_EQ(Text(exception, "type"), "UnhandledException");
    EXPECT_EQ(Text(exception, "value"), "std::runtime_error: \"disk\"\n");
    const rapidjson::Value& stack = exception["stacktrace"]["frames"];
    ASSERT_EQ(stack.Size(), 2u);
    EXPECT_EQ(Text(stack[0], "package"), "scrivora_core_tests");
    EXPECT_EQ(Text(stack[1], "instruction_addr"), "0x10");
    EXPECT_FALSE(stack[1].HasMember("package"));
}

TEST_F(CrashReporterTest, TheReleaseNamesTheRunningApplication) {
    // The reporter was created in SetUp, before this application exists, so the release has to be
    // read when the report is written and not when the reporter is made.
    class Named : public SVFakeApp {
    public:
        std::string GetName() const override { return "Other 2"; }
        std::string GetVersionString() const override { return "2.0.1"; }
    } app;
    mReporter->ReportMessage(0, "core", "named");
    EXPECT_EQ(Text(OnlyReport(), "release"), "Other 2@2.0.1");
}

TEST_F(CrashReporterTest, WithoutFramesThereIsNoStackTrace) {
    void* frames[1] = {reinterpret_cast<void*>(&CreateCrashReporter)};
    // Either a null pointer with a count or a valid pointer with a count of 0 is enough to leave
    // the stack trace out.
    mReporter->ReportException("null frames", nullptr, 3);
    mReporter->ReportException("no count", frames, 0);
    for (const std::string& name : Files()) {
        const rapidjson::Document report = ReadReport(name);
        ExpectContext(report, ""); // not started: no installation id yet
        EXPECT_FALSE(report["exception"]["values"][0].HasMember("stacktrace"));
    }
    // The loop above would pass without checking anything if no file had been written; the count
    // catches that.
    EXPECT_EQ(Files().size(), 2u);
}

TEST_F(CrashReporterTest, MessagesMapTheirLevels) {
    mReporter->Start("install-2");
    // Only 2 and 1 have levels of their own; any other number here, negative or too large, becomes
    // info.
    const std::pair<int, const char*> levels[] = {{2, "error"}, {1, "warning"}, {0, "info"}, {7, "info"}, {-1, "info"}};
    for (const auto& [level, name] : levels) {
        mReporter->ReportMessage(level, "collab", "lost connection");
        const rapidjson::Document report = OnlyReport();
        EXPECT_EQ(Text(report, "level"), name) << level;
        EXPECT_EQ(Text(report, "logger"), "collab");
        EXPECT_EQ(Text(report["message"], "formatted"), "lost connection");
        ExpectContext(report, "install-2");
        // Clears the folder for the next round, as OnlyReport expects exactly one file.
        for (const std::string& file : Files())
            std::remove((mFolder + file).c_str());
    }
}

TEST_F(CrashReporterTest, AFatalSignalLeavesAReport) {
    // The quotes in the id check that the signal report, too, escapes its text.
    mReporter->Start("install-\"3\"");
    EXPECT_TRUE(SVFatalSignalHandler::IsInstalled());
    const int status = DieInChild([] { ::raise(SIGSEGV); });
    // Only a normal exit with status 0 fails: it would mean that the child outlived the signal.
    // Death by signal and an exit with another status both pass.
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const std::vector<std::string> files = Files();
    ASSERT_EQ(files.size(), 1u) << (files.empty() ? "" : files[0]);
    // Signal reports are named with two numbers, unlike the others, which take their event id as
    // the file name.
    EXPECT_TRUE(std::regex_match(files[0], std::regex(R"(crash-\d+-\d+\.json)"))) << files[0];
    EXPECT_EQ(SVTempHome::Permissions(mFolder + files[0]), 0600u);
    const rapidjson::Document report = ReadReport(files[0]);
    ExpectContext(report, "install-\"3\"");
    EXPECT_EQ(Text(report, "level"), "fatal");
    const rapidjson::Value& exception = report["exception"]["values"][0];
    EXPECT_EQ(Text(exception, "type"), "SIGSEGV");
    EXPECT_EQ(Text(exception, "value"), "Fatal signal 11");
    EXPECT_EQ(Text(exception["mechanism"], "type"), "signalhandler");
    const rapidjson::Value& frames = exception["stacktrace"]["frames"];
    ASSERT_GT(frames.Size(), 2u);
    for (const rapidjson::Value& frame : frames.GetArray()) {
        EXPECT_TRUE(std::regex_match(Text(frame, "instruction_addr"), std::regex("0x[0-9a-f]+")));
        EXPECT_NE(Text(frame, "symbol"), "<none>");
    }
}

TEST_F(CrashReporterTest, AnAbortIsReportedAndClosingRemovesTheHandler) {
    mReporter->Start("install-4");
    const int status = DieInChild([] { std::abort(); });
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const rapidjson::Document report = OnlyReport();
    EXPECT_EQ(Text(report["exception"]["values"][0], "type"), "SIGABRT");

    mReporter->Close();
    EXPECT_FALSE(SVFatalSignalHandler::IsInstalled());
    const int second = DieInChild([] { ::raise(SIGSEGV); });
    // An exit status means something only for a child that exited, so death by signal is tested
    // first. The signal must still end the process once the handler is gone.
    EXPECT_TRUE(WIFSIGNALED(second) || WEXITSTATUS(second) != 0);
    EXPECT_EQ(Files().size(), 1u); // no report once closed
}

TEST_F(CrashReporterTest, ReportsAreSentOnlyWithConsentAndAnEndpoint) {
    LoopbackHttpServer server(Accept);
    // Written before any Start, so the report lies in the folder through all the starts below that
    // must not send it.
    mReporter->ReportMessage(2, "core", "waiting");
    // Keeps the text now, because the file is gone after sending; the request body is later
    // compared with it byte for byte.
    const std::string waiting = SVTempHome::ReadFile(mFolder + Files().at(0));
    // Neither an unfinished part file nor a foreign file is a report: both must be neither sent
    // nor deleted.
    mHome.WriteFile(mFolder + ".crash-1-2.json.part", "{\"half\":");
    mHome.WriteFile(mFolder + "notes.txt", "not a report");

    mReporter->Start("no consent"); // an endpoint, but no consent
    SVPreferences preferences;
    preferences.SetString(SVCrashReporter::kEndpointKey, server.GetURL("/report"));
    mReporter->Close();
    // The three starts before the connection count try neither setting, then the endpoint alone,
    // then consent alone.
    mReporter->Start("no consent");
    mReporter->Close();
    preferences.SetBool(SVCrashReporter::kConsentKey, true);
    preferences.Remove(SVCrashReporter::kEndpointKey);
    mReporter->Start("no endpoint");
    mReporter->Close();
    EXPECT_EQ(server.GetConnectionCount(), 0);

    preferences.SetString(SVCrashReporter::kEndpointKey, server.GetURL("/report"));
    mReporter->Start("sending");
    ASSERT_TRUE(WaitForExchanges(server, 1));
    mReporter->Close(); // waits for the send under way, which deletes the accepted report
    const std::vector<HttpExchange> exchanges = server.GetExchanges();
    ASSERT_EQ(exchanges.size(), 1u);
    EXPECT_EQ(exchanges[0].method, "POST");
    EXPECT_EQ(exchanges[0].target, "/report");
    EXPECT_EQ(exchanges[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(exchanges[0].body, waiting);
    EXPECT_EQ(Files(), (std::vector<std::string>{".crash-1-2.json.part", "notes.txt"}));
}

TEST_F(CrashReporterTest, ARefusedReportWaitsAndTheSmokeEnvironmentChoosesTheTestEndpoint) {
    LoopbackHttpServer server([](const HttpExchange&) {
        HttpReply reply;
        reply.status = 500;
        reply.reason = "Internal Server Error";
        return reply;
    });
    mReporter->ReportMessage(0, "core", "kept");
    SVPreferences preferences;
    preferences.SetBool(SVCrashReporter::kConsentKey, true);
    // Both endpoints are on the same server, so the path of a request shows which one was chosen.
    preferences.SetString(SVCrashReporter::kEndpointKey, server.GetURL("/default"));
    preferences.SetString(SVCrashReporter::kTestEndpointKey, server.GetURL("/smoke"));
    std::size_t sent = 0;
    // Only the exact text "smoke" selects the test endpoint; a capital letter or a trailing space
    // leaves the default one in use.
    for (const char* environment : {"Smoke", "smoke ", "smoke"}) {
        preferences.SetString(SVCrashReporter::kEnvironmentKey, environment);
        mReporter->Start("id");
        // The server's count runs on over the rounds, so the waits are for 1, 2 and 3. Each start
        // sends the same refused report again; had it been deleted after the first 500, the second
        // wait would time out.
        ASSERT_TRUE(WaitForExchanges(server, ++sent));
        mReporter->Close();
    }
    const std::vector<HttpExchange> exchanges = server.GetExchanges();
    ASSERT_EQ(exchanges.size(), 3u);
    EXPECT_EQ(exchanges[0].target, "/default");
    EXPECT_EQ(exchanges[1].target, "/default");
    EXPECT_EQ(exchanges[2].target, "/smoke");
    EXPECT_EQ(Files().size(), 1u); // refused, so kept for the next start
}
