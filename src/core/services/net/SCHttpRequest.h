#pragma once

#include "core/services/net/SVIORequestImp.h"
#include "core/services/net/cURLEasy.h"

#include <chrono>

// The second request kind (kind 1), the short synchronous exchange: "GET", "PUT" or "POST" with
// "data" as the body (up to its first NUL) for all three, and "url" and "data" required by all
// three (kStatusMissingEntry when absent, kStatusFailed when empty, nothing sent). "headers" is
// read but not sent. A URL that does not start with "https://" (or "http://" to this machine)
// gets "https://" in front. The whole exchange is limited to 2 seconds. The answer is taken as
// UTF-8 text (an undecodable body gives the empty text). A failed transfer answers kStatusFailed
// with the description of the failure, an answer outside 2xx kStatusHTTPError with its body and
// code. Redirects are followed only on the same host.
class SCHttpRequest : public SVIORequestImp {
public:
    static constexpr std::chrono::milliseconds kTimeout{2000};

    SCHttpRequest();
    explicit SCHttpRequest(cURLEasy::Settings settings);

    sv::IORequest::Response Get(const sv::IORequest::dictionary& request) override;
    sv::IORequest::Response Put(const sv::IORequest::dictionary& request) override;
    sv::IORequest::Response Post(const sv::IORequest::dictionary& request) override;

    // The URL as it is sent.
    static std::string CompleteURL(const std::string& url);

private:
    sv::IORequest::Response Send(const char* method, const sv::IORequest::dictionary& request);

    cURLEasy::Settings mSettings;
};
