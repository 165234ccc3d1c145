/*
 * Checks how a network address is built from four numbers or a host name, and what a move leaves
 * in its source.
 */
#include "model/collab/client/SVNetworkIPAddress.h"

#include <gtest/gtest.h>

TEST(SVNetworkIPAddressTest, FourNumbersMakeADottedHost) {
    const SVNetworkIPAddress address(10, 0, 0, 1, 8090);
    EXPECT_EQ(address.GetHost(), "10.0.0.1");
    EXPECT_EQ(address.GetPort(), 8090);
    EXPECT_EQ(address.GetCertificateAuthority(), nullptr);
}

TEST(SVNetworkIPAddressTest, MovingHandsTheAuthorityOverAndNeverSharesIt) {
    SVNetworkIPAddress source("PEM A", "collab.example", 8090);
    SVNetworkIPAddress built(std::move(source));
    ASSERT_NE(built.GetCertificateAuthority(), nullptr);
    EXPECT_EQ(*built.GetCertificateAuthority(), "PEM A");
    EXPECT_EQ(built.GetHost(), "collab.example");
    EXPECT_EQ(source.GetPort(), 0); // NOLINT(bugprone-use-after-move): the moved-from state is specified
    EXPECT_EQ(source.GetCertificateAuthority(), nullptr);

    SVNetworkIPAddress assigned("PEM B", "other.example", 443);
    // Assignment exchanges the authorities where construction leaves null behind: built gives up
    // PEM A and holds PEM B, though its port is 0 as after any move.
    assigned = std::move(built);
    EXPECT_EQ(*assigned.GetCertificateAuthority(), "PEM A");
    EXPECT_EQ(built.GetPort(), 0); // NOLINT(bugprone-use-after-move)
    ASSERT_NE(built.GetCertificateAuthority(), nullptr);
    EXPECT_EQ(*built.GetCertificateAuthority(), "PEM B"); // released when it goes away
}
