/*
 * Starts a local HTTPS speech gateway for tests and directs the program's requests to it. The
 * constructor makes certificates and a tone, launches the Python server, waits for its port, and
 * only then installs a request factory that accepts the new certificate authority. Callers should
 * check IsRunning first, then call Enable to set the preferences; Requests shows what arrived. The
 * request factory is shared by the whole process, so the destructor puts back a default one.
 */
#pragma once

#include "core/services/net/SVCURLRequest.h"
#include "core/services/net/SVIORequestFactory.h"
#include "core/services/prefs/SVPreferences.h"
#include "model/speech/tableread/SVPremiumVoices.h"
#include "platform/speech/SpeechTestSounds.h"
#include "support/SVBuildTreePaths.h"
#include "support/runtime/SVShellCommand.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace speechtest {

// Requests of kind 0 over libcurl, trusting only the given certificate authority.
class TrustingRequests : public SVIORequestFactory {
public:
    // The authority is the path of a PEM file, which must exist as long as requests are made.
    explicit TrustingRequests(std::string authority) : mAuthority(std::move(authority)) {}
    std::unique_ptr<SVIORequestImp> Create(int kind) override {
        if (kind != 0)
            return nullptr;
        cURLEasy::Settings settings;
        // The server's certificate is signed by an authority made for the run, so verification
        // would fail without this.
        settings.certificateAuthorities = mAuthority;
        return std::make_unique<SVCURLRequest>(settings);
    }

private:
    std::string mAuthority;
};

// The loopback gateway of tests/data/speech/gateway_double.py over TLS with a certificate
// authority made for the run by the openssl program, trusted by the requests while it lives.
// The MP3 it serves as audio is a second of tone made by lame.
class GatewayDouble {
public:
    GatewayDouble() {
        const std::string dir = mFolder.GetPath();
        // Makes the authority first, then a server key and request, and signs that request with
        // the authority. The subjectAltName must cover the name in Host(), or verification fails.
        // The steps are joined by &&, so "made" is printed only if all of them succeed.
        const std::string make =
            "cd " + SVShellQuote(dir) +
            " && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout ca.key -out ca.pem"
            " -days 1 -subj /CN=GatewayDoubleCA -addext basicConstraints=critical,CA:TRUE"
            " -addext keyUsage=critical,keyCertSign >/dev/null 2>&1"
            " && openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout server.key"
            " -out server.csr -subj /CN=localhost >/dev/null 2>&1"
            " && printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\\n' > ext.cnf"
            " && openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem"
            " -days 1 -extfile ext.cnf >/dev/null 2>&1 && echo made";
        // On failure mPort stays 0, so IsRunning() is false and the request factory is left alone.
        if (SVRunShellCommand(make).find("made") == std::string::npos || !MakeMp3(dir + "/tone.wav", Mp3Path(), 1.0, 22050))
            return;
        const std::string script = sv::buildtree::TestData() + "/speech/gateway_double.py";
        // The server runs in the background with its output discarded, so echo $! leaves the
        // process id as the command's only output.
        const std::string start = "/usr/bin/python3 " + SVShellQuote(script) + " " + SVShellQuote(dir + "/server.pem") +
                                  " " + SVShellQuote(dir + "/server.key") + " " + SVShellQuote(Mp3Path()) + " " +
                                  SVShellQuote(LogPath()) + " " + SVShellQuote(dir + "/port") +
                                  " </dev/null >/dev/null 2>&1 & echo $!";
        mPid = std::atoi(SVRunShellCommand(start).c_str());
        // Python's start-up on a loaded machine can take seconds: up to 30 s for the port.
        for (int i = 0; i < 1200 && mPort == 0; ++i) {
            // Opened anew on each round, as the server may not have written the file yet; a failed
            // read leaves mPort at 0. 1200 rounds of 25 ms make the 30 seconds.
            std::ifstream port(dir + "/port");
            if (!(port >> mPort))
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        if (mPort != 0)
            SVIORequestFactory::GetInstance(std::make_unique<TrustingRequests>(dir + "/ca.pem"));
    }
    ~GatewayDouble() {
        // Done before the server is stopped, so new requests no longer use the authority file. It
        // also runs when the constructor gave up early.
        SVIORequestFactory::GetInstance(SVIORequestFactory::CreateInstance());
        // The id is 0 if nothing was started, and kill with 0 would signal the test's own process
        // group.
        if (mPid > 0)
            ::kill(mPid, SIGTERM);
    }
    // A copy would stop the same server a second time.
    GatewayDouble(const GatewayDouble&) = delete;
    GatewayDouble& operator=(const GatewayDouble&) = delete;

    bool IsRunning() const { return mPort != 0; }
    // Uses the name localhost because the certificate is issued for it.
    std::string Host() const { return "localhost:" + std::to_string(mPort); }
    std::string Mp3Path() const { return mFolder.File("tone.mp3"); }
    std::string LogPath() const { return mFolder.File("requests.log"); }
    std::string Mp3Bytes() const {
        std::ifstream in(Mp3Path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // The requests so far, one JSON text each.
    std::vector<std::string> Requests() const {
        std::vector<std::string> lines;
        // Read afresh on each call; without a log yet, the list is empty.
        std::ifstream in(LogPath());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // Chooses premium voices through this gateway (or only the level, or neither).
    void Enable(bool premium = true, bool gateway = true) const {
        SVPreferences preferences;
        preferences.SetString(SVPremiumVoices::kLevelKey, premium ? "premium" : "standard");
        // Without a gateway the key is removed, so an address from an earlier Enable does not
        // linger.
        if (gateway)
            preferences.SetString(SVPremiumVoices::kGatewayKey, Host());
        else
            preferences.Remove(SVPremiumVoices::kGatewayKey);
        preferences.SetString(SVPremiumVoices::kServiceKey, "Speechworks");
    }

private:
    // Holds the keys, tone, log and port file, so it must outlive the server; members are
    // destroyed after the destructor's body has run.
    SVTempFolder mFolder;
    int mPid = 0;
    int mPort = 0;
};

} // namespace speechtest
