#pragma once

#include "core/services/net/SVIORequestFactory.h"

// The request factory: kind 0 the libcurl request (SVCURLRequest), kind 1 the short
// synchronous exchange (SCHttpRequest), no request for any other kind.
class SCHttpRequestFactory : public SVIORequestFactory {
public:
    std::unique_ptr<SVIORequestImp> Create(int kind) override;
};
