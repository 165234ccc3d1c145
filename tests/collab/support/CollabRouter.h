#pragma once

#include "support/runtime/SVPipedProcess.h"
#include "support/runtime/TestCertificates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

class SVNetworkIPAddress;

// The whole text of a file (a certificate's PEM text).
std::string CollabFileText(const std::string& path);

// The loopback WAMP router of tests/collab/router, run by node for the whole test process: it
// starts on the first Get and is killed by pid when the tests end. Its server certificate comes
// from TestCertificates (one intermediate, host 127.0.0.1).
class CollabRouter {
public:
    // The running router; a test that needs it calls REQUIRE_COLLAB_ROUTER() first.
    static CollabRouter& Get();
    // Why the router is not running (empty when it is), and whether node itself is missing.
    static const std::string& GetFailure();
    static bool IsNodeMissing();
    static void Shutdown();

    ~CollabRouter();

    int GetPort() const { return mPort; }
    const TestCertificates& GetCertificates() const { return *mCertificates; }
    // 127.0.0.1 (or the host) at the router's port, trusting the test authority.
    SVNetworkIPAddress GetAddress(const std::string& host = "127.0.0.1") const;
    // Sends one fault command and answers the router's reply line ("OK", "SNI name", ...).
    std::string Command(const std::string& line);
    // The session ids the router has connections for, oldest first.
    std::deque<std::uint64_t> GetSessions();

private:
    CollabRouter();
    bool NextLine(std::string& line, std::chrono::milliseconds timeout);

    std::unique_ptr<TestCertificates> mCertificates;
    int mPort = 0;
    std::mutex mCommandMutex;
    std::mutex mLinesMutex;
    std::condition_variable mLinesChanged;
    std::deque<std::string> mLines;
    bool mOutputClosed = false;
    // Last: its reader thread calls into the members above until it is killed.
    std::unique_ptr<SVPipedProcess> mProcess;
};

// A test against the router: skipped without node, and the router's faults lifted and its own
// certificate served again after it.
class CollabRouterTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Skips the test when node is not installed; fails it when the router cannot be started.
#define REQUIRE_COLLAB_ROUTER()                                                                      \
    do {                                                                                             \
        if (CollabRouter::IsNodeMissing())                                                           \
            GTEST_SKIP() << "node is not installed: the collaboration router cannot run";            \
        ASSERT_TRUE(CollabRouter::GetFailure().empty()) << CollabRouter::GetFailure();               \
    } while (false)
