#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Where the collaboration server is, and the PEM text of a further certificate authority to trust
// for it, which the address owns. Move only: the source of a move keeps port 0; after a move
// construction it has no certificate, after a move assignment it holds the destination's former
// one.
class SVNetworkIPAddress {
public:
    SVNetworkIPAddress(std::string host, std::int32_t port);
    SVNetworkIPAddress(std::string certificateAuthority, std::string host, std::int32_t port);
    // The host is the four numbers in decimal joined by dots.
    SVNetworkIPAddress(int a, int b, int c, int d, std::int32_t port);
    SVNetworkIPAddress(SVNetworkIPAddress&& other) noexcept;
    SVNetworkIPAddress& operator=(SVNetworkIPAddress&& other) noexcept;
    SVNetworkIPAddress(const SVNetworkIPAddress&) = delete;
    SVNetworkIPAddress& operator=(const SVNetworkIPAddress&) = delete;
    ~SVNetworkIPAddress();

    // The certificate authority the session dialogs install, a setting of the build (empty
    // without one).
    static std::string GetDialogAuthority();

    const std::string& GetHost() const { return mHost; }
    std::int32_t GetPort() const { return mPort; }
    // The certificate authority's PEM text; null without one.
    const std::string* GetCertificateAuthority() const { return mCertificate.get(); }

private:
    std::string mHost;
    std::int32_t mPort = 0;
    std::unique_ptr<std::string> mCertificate;
};
