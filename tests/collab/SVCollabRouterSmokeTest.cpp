#include "collab/support/CollabRouter.h"

#include "support/SVBuildTreePaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

// The router also serves a WAMP client that is not ours: Debian's python3-autobahn.
TEST(CollabRouterSmokeTest, AThirdPartyClientPublishesToItselfAndCallsTheLivenessProcedure) {
    REQUIRE_COLLAB_ROUTER();
    CollabRouter& router = CollabRouter::Get();
    // Debian's own python3, which sees python3-autobahn, whatever python3 comes first on PATH.
    const std::string command = "timeout 30 /usr/bin/python3 " + sv::buildtree::Path("source") +
                                "/tests/collab/router/smoke_client.py " + std::to_string(router.GetPort()) + " " +
                                router.GetCertificates().GetAuthorityFile() + " 2>&1";
    std::unique_ptr<std::FILE, decltype(&::pclose)> pipe(::popen(command.c_str(), "r"), &::pclose);
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe.get()))
        output += buffer;
    EXPECT_NE(output.find("SMOKE OK"), std::string::npos) << output;
}
