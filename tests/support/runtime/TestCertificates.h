#pragma once

#include "support/runtime/LoopbackHttpServer.h"

#include <string>

// A certificate authority and a server certificate issued by it, made at test time in a
// temporary folder that is removed on destruction. The server certificate names one host: an
// IPv4 address ("127.0.0.1") or a DNS name. With intermediates, the root issues the first
// intermediate authority, each issues the next and the last issues the server certificate; the
// certificate file then holds the server certificate followed by the intermediates.
class TestCertificates {
public:
    explicit TestCertificates(const std::string& serverHost = "127.0.0.1", int intermediates = 0);
    ~TestCertificates();
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    const std::string& GetAuthorityFile() const { return mAuthorityFile; } // PEM certificate
    const std::string& GetCertificateFile() const { return mCertificateFile; } // with the intermediates
    const std::string& GetKeyFile() const { return mKeyFile; }
    LoopbackHttpServer::Tls GetServerTls() const { return {mCertificateFile, mKeyFile}; }

private:
    std::string mFolder;
    std::string mAuthorityFile;
    std::string mCertificateFile;
    std::string mKeyFile;
};
