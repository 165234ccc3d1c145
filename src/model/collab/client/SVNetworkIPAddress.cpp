/*
 * Holds a server's host, port and optional certificate text, with the moves written out so that a
 * moved-from address reads port 0.
 */
#include "model/collab/client/SVNetworkIPAddress.h"

#include "SVCollabAuthorities.h"

#include <utility>

SVNetworkIPAddress::SVNetworkIPAddress(std::string host, std::int32_t port) : mHost(std::move(host)), mPort(port) {}

// An empty authority is still stored, so GetCertificateAuthority returns a pointer to an empty
// string here, not null.
SVNetworkIPAddress::SVNetworkIPAddress(std::string certificateAuthority, std::string host, std::int32_t port)
    : mHost(std::move(host)), mPort(port), mCertificate(std::make_unique<std::string>(std::move(certificateAuthority))) {}

SVNetworkIPAddress::SVNetworkIPAddress(int a, int b, int c, int d, std::int32_t port)
    : mHost(std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c) + "." + std::to_string(d)),
      mPort(port) {}

SVNetworkIPAddress::SVNetworkIPAddress(SVNetworkIPAddress&& other) noexcept
    : mHost(std::move(other.mHost)), mPort(std::exchange(other.mPort, 0)), mCertificate(std::move(other.mCertificate)) {}

SVNetworkIPAddress& SVNetworkIPAddress::operator=(SVNetworkIPAddress&& other) noexcept {
    // Moving a string onto itself leaves its content unspecified, so self-assignment must skip the
    // host.
    if (this != &other) {
        mHost = std::move(other.mHost);
        mPort = std::exchange(other.mPort, 0);
        // Swapped, so this address's former certificate lives on until the source drops it.
        std::swap(mCertificate, other.mCertificate);
    }
    return *this;
}

SVNetworkIPAddress::~SVNetworkIPAddress() = default;

std::string SVNetworkIPAddress::GetDialogAuthority() { return std::string(SVCollabDialogAuthority()); }
