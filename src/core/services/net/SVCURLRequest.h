#pragma once

#include "core/services/net/SVIORequestImp.h"
#include "core/services/net/cURLEasy.h"

// The libcurl request (kind 0), one cURLEasy per call. Get needs "url"; Put and Post need "url"
// and "data", which is always the body; Put with a "file" entry uploads that file instead and
// needs no "data". "headers" lines are sent in order. A missing entry answers
// kStatusMissingEntry and an empty one kStatusFailed, before any connection. A failed transfer
// answers kStatusFailed with libcurl's description of the failure; an answer outside 2xx
// answers kStatusHTTPError with its body and code; a 2xx answer kStatusDone with its body.
// Post follows redirects that stay on the same host; Get and Put follow none.
class SVCURLRequest : public SVIORequestImp {
public:
    SVCURLRequest();
    explicit SVCURLRequest(cURLEasy::Settings settings);

    sv::IORequest::Response Get(const sv::IORequest::dictionary& request) override;
    sv::IORequest::Response Put(const sv::IORequest::dictionary& request) override;
    sv::IORequest::Response Post(const sv::IORequest::dictionary& request) override;

private:
    cURLEasy::Settings mSettings;
};
