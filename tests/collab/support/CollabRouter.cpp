/*
 * Starts one node router on first demand, keeps it for the whole test process and talks to it over
 * its standard streams. Get, GetFailure and IsNodeMissing share a single start attempt, whose
 * outcome stays in the globals below. Output lines arrive through a callback into a queue guarded
 * by a mutex; NextLine takes them out, first for the constructor's port line and then for the
 * reply to each Command. The fixture at the end skips or fails a test when there is no router, and
 * lifts its faults afterwards.
 */
#include "collab/support/CollabRouter.h"

#include "model/collab/client/SVNetworkIPAddress.h"
#include "support/SVBuildTreePaths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

std::mutex gMutex;
std::unique_ptr<CollabRouter> gRouter;
std::string gFailure;
bool gTried = false;
bool gNodeMissing = false;

bool NodeOnPath() {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((folder + "/node").c_str(), X_OK) == 0)
            return true;
    return false;
}

void EnsureStarted(CollabRouter* (*make)()) {
    std::lock_guard lock(gMutex);
    // One attempt serves the whole process: a failed start is not repeated, so later callers get
    // the same failure text without waiting again.
    if (gTried)
        return;
    gTried = true;
    if (!NodeOnPath()) {
        gNodeMissing = true;
        gFailure = "node is not installed";
        return;
    }
    try {
        // If the constructor throws, gRouter stays null and gFailure holds the reason, which Get
        // then throws.
        gRouter.reset(make());
    } catch (const std::exception& error) {
        gFailure = std::string("the collaboration router did not start: ") + error.what();
    }
}

// Kills the router when the test process ends.
class RouterEnvironment : public ::testing::Environment {
public:
    void TearDown() override { CollabRouter::Shutdown(); }
};
// Registered during static initialization, before the tests run; GoogleTest takes ownership of the
// object and deletes it.
[[maybe_unused]] ::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new RouterEnvironment);

} // namespace

std::string CollabFileText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

CollabRouter& CollabRouter::Get() {
    // The lambda is written inside a member function because the constructor is private;
    // std::make_unique could not reach it.
    EnsureStarted([] { return new CollabRouter(); });
    if (!gRouter)
        throw std::runtime_error(gFailure);
    return *gRouter;
}

const std::string& CollabRouter::GetFailure() {
    EnsureStarted([] { return new CollabRouter(); });
    return gFailure;
}

bool CollabRouter::IsNodeMissing() {
    EnsureStarted([] { return new CollabRouter(); });
    return gNodeMissing;
}

void CollabRouter::Shutdown() {
    std::lock_guard lock(gMutex);
    gRouter.reset();
}

CollabRouter::CollabRouter() : mCertificates(std::make_unique<TestCertificates>("127.0.0.1", 1)) {
    const std::string folder = sv::buildtree::Path("source") + "/tests/collab/router";
    if (!std::filesystem::exists(folder + "/node_modules/fox-wamp"))
        throw std::runtime_error("its packages are missing: scripts/bootstrap runs npm ci --ignore-scripts --prefix " +
                                 folder);
    // Made after the certificates, whose file names go on its command line. Both callbacks change
    // the queue state under mLinesMutex, as NextLine waits on it from another thread.
    mProcess = std::make_unique<SVPipedProcess>(
        std::vector<std::string>{"node", folder + "/router.js", "--cert", mCertificates->GetCertificateFile(), "--key",
                                 mCertificates->GetKeyFile()},
        [this](std::string line) {
            {
                std::lock_guard lock(mLinesMutex);
                mLines.push_back(std::move(line));
            }
            mLinesChanged.notify_all();
        },
        [this] {
            std::lock_guard lock(mLinesMutex);
            mOutputClosed = true;
            mLinesChanged.notify_all();
        });
    std::string line;
    // Node starts in well under a second; a machine loaded with the whole suite and its builds
    // has been seen to take over twenty, so it gets a minute.
    if (!NextLine(line, std::chrono::seconds(60)) || line.rfind("PORT ", 0) != 0) {
        // Members are destroyed in reverse order, so on this throw the process goes before the
        // queue its callbacks use.
        throw std::runtime_error("no PORT line from " + folder + "/router.js (got \"" + line + "\")");
    }
    // Skips the five characters of "PORT ", so "PORT 8123" gives 8123.
    mPort = std::stoi(line.substr(5));
}

// The router and its reader end with the piped process.
CollabRouter::~CollabRouter() = default;

bool CollabRouter::NextLine(std::string& line, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mLinesMutex);
    // Lines queued before the output closed are still handed out; false means a timeout, or closed
    // output with nothing left.
    if (!mLinesChanged.wait_for(lock, timeout, [this] { return !mLines.empty() || mOutputClosed; }) || mLines.empty())
        return false;
    line = std::move(mLines.front());
    mLines.pop_front();
    return true;
}

std::string CollabRouter::Command(const std::string& line) {
    // Held until the reply is read, so that two threads cannot take each other's replies.
    std::lock_guard lock(mCommandMutex);
    if (!mProcess->Write(line + "\n"))
        throw std::runtime_error("the router takes no more commands");
    std::string reply;
    if (!NextLine(reply, std::chrono::seconds(20)))
        throw std::runtime_error("the router did not answer \"" + line + "\"");
    return reply;
}

std::deque<std::uint64_t> CollabRouter::GetSessions() {
    std::stringstream reply(Command("sessions"));
    std::string word;
    // Drops the leading word; if 12 and 15 follow it, the result is {12, 15}.
    reply >> word;
    std::deque<std::uint64_t> sessions;
    for (std::uint64_t id; reply >> id;)
        sessions.push_back(id);
    return sessions;
}

SVNetworkIPAddress CollabRouter::GetAddress(const std::string& host) const {
    return SVNetworkIPAddress(CollabFileText(mCertificates->GetAuthorityFile()), host, mPort);
}

void CollabRouterTest::SetUp() {
    REQUIRE_COLLAB_ROUTER();
}

void CollabRouterTest::TearDown() {
    // GoogleTest runs TearDown even after SetUp skipped or failed, and Get would throw here
    // without a router.
    if (!CollabRouter::GetFailure().empty())
        return;
    CollabRouter& router = CollabRouter::Get();
    router.Command("reset");
    router.Command("cert " + router.GetCertificates().GetCertificateFile() + " " + router.GetCertificates().GetKeyFile());
}
