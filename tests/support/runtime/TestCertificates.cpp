/*
 * Builds a chain of P-256 keys and certificates with OpenSSL and writes it as PEM files for a TLS
 * test. The constructor works from the root down, since each certificate needs its issuer's name,
 * key and key identifier. MakeCertificate fills in and signs one certificate, and WritePem stores
 * the results. Require turns a failed step into an exception, while the unique_ptr aliases free
 * the OpenSSL objects made so far.
 */
#include "support/runtime/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

void Require(bool condition, const char* what) {
    if (!condition)
        throw std::runtime_error(std::string("test certificate: ") + what);
}

Key MakeKey() {
    Key key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    Require(key != nullptr, "no key");
    return key;
}

void AddExtension(X509* certificate, X509V3_CTX& context, int nid, const std::string& value) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    Require(extension != nullptr, "bad extension");
    // X509_add_ext stores a copy at the end of the list (-1), so the extension made here must
    // still be freed.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// A root authority signs itself (no issuer given); an intermediate authority and a server
// certificate are signed by the issuer.
Certificate MakeCertificate(EVP_PKEY* key, const std::string& commonName, X509* issuer, EVP_PKEY* issuerKey,
                            const std::string& subjectAltName, bool authority = false) {
    // Shared by all calls in the process, so that no two certificates from the same issuer name
    // carry the same serial number.
    static long serial = 1;
    Certificate certificate(X509_new(), &X509_free);
    X509* cert = certificate.get();
    // The field counts from zero: 2 means X.509 version 3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial++);
    // Valid from an hour ago until a day from now, in seconds relative to the current time.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                               -1, 0);
    // The subject name must be filled in by now, because a root uses it as its issuer name too.
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);

    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The extension texts "hash" and "keyid" are worked out from the certificates in this context;
    // a root stands as its own issuer.
    X509V3_set_ctx(&context, issuer ? issuer : cert, cert, nullptr, nullptr, 0);
    // Every certificate gets this, authorities above all: "keyid:always" below copies the issuer's
    // identifier and fails when there is none.
    AddExtension(cert, context, NID_subject_key_identifier, "hash");
    if (issuer && authority)
        AddExtension(cert, context, NID_authority_key_identifier, "keyid:always");
    // True for the root and the intermediates, which may sign certificates. A server certificate
    // takes the other branch and is the only kind to use subjectAltName.
    if (!issuer || authority) {
        AddExtension(cert, context, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert, context, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(cert, context, NID_authority_key_identifier, "keyid:always");
        AddExtension(cert, context, NID_basic_constraints, "CA:FALSE");
        AddExtension(cert, context, NID_key_usage, "critical,digitalSignature");
        AddExtension(cert, context, NID_ext_key_usage, "serverAuth");
        AddExtension(cert, context, NID_subject_alt_name, subjectAltName);
    }
    // Signing comes last, since the signature covers all the fields and extensions set above.
    // X509_sign returns the signature's size, or 0 on failure.
    Require(X509_sign(cert, issuerKey ? issuerKey : key, EVP_sha256()) > 0, "cannot sign");
    return certificate;
}

// The writer gets the open file and answers whether it succeeded. The file is closed even when
// Require throws.
template <class Writer>
void WritePem(const std::string& path, Writer write) {
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "w"), &std::fclose);
    Require(file != nullptr && write(file.get()), "cannot write");
}

} // namespace

TestCertificates::TestCertificates(const std::string& serverHost, int intermediates) {
    // mkdtemp replaces the X's in place, so the pattern must be a writable string and holds the
    // real path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "scrivora-certs-XXXXXX").string();
    Require(mkdtemp(pattern.data()) != nullptr, "no temporary folder");
    mFolder = pattern;
    mAuthorityFile = mFolder + "/authority.pem";
    mCertificateFile = mFolder + "/server.pem";
    mKeyFile = mFolder + "/server.key";

    in_addr address{};
    const std::string altName = (inet_pton(AF_INET, serverHost.c_str(), &address) == 1 ? "IP:" : "DNS:") + serverHost;
    Key authorityKey = MakeKey();
    Certificate authority = MakeCertificate(authorityKey.get(), "Scrivora Test Authority", nullptr, nullptr, "");
    // Each intermediate is issued by the one before it, the first by the root.
    std::vector<Key> keys;
    std::vector<Certificate> chain;
    for (int i = 0; i < intermediates; ++i) {
        // These raw pointers stay valid when the vectors grow below, because only the owning
        // unique_ptrs move. With two intermediates the order is root, 1, 2, server.
        X509* issuer = chain.empty() ? authority.get() : chain.back().get();
        EVP_PKEY* issuerKey = keys.empty() ? authorityKey.get() : keys.back().get();
        keys.push_back(MakeKey());
        chain.push_back(MakeCertificate(keys.back().get(), "Scrivora Test Intermediate " + std::to_string(i + 1), issuer,
                                        issuerKey, "", true));
    }
    Key serverKey = MakeKey();
    Certificate server = MakeCertificate(serverKey.get(), serverHost, chain.empty() ? authority.get() : chain.back().get(),
                                         keys.empty() ? authorityKey.get() : keys.back().get(), altName);

    WritePem(mAuthorityFile, [&](std::FILE* f) { return PEM_write_X509(f, authority.get()) == 1; });
    // The server presents its certificate and then the intermediates, nearest first.
    WritePem(mCertificateFile, [&](std::FILE* f) {
        bool written = PEM_write_X509(f, server.get()) == 1;
        for (auto at = chain.rbegin(); at != chain.rend(); ++at)
            written = written && PEM_write_X509(f, at->get()) == 1;
        return written;
    });
    WritePem(mKeyFile, [&](std::FILE* f) {
        // No cipher is given, so the key is written unencrypted and loads without a password.
        return PEM_write_PrivateKey(f, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    });
}

TestCertificates::~TestCertificates() {
    std::error_code ignored;
    std::filesystem::remove_all(mFolder, ignored);
}
