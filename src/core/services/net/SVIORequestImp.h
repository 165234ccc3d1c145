#pragma once

#include "core/services/net/SVIORequestDictionary.h"

#include <memory>

// One kind of request. Each operation blocks the calling thread for the whole exchange and
// returns its response; none may be called on the main thread.
class SVIORequestImp : public std::enable_shared_from_this<SVIORequestImp> {
public:
    virtual ~SVIORequestImp() = default;

    virtual sv::IORequest::Response Get(const sv::IORequest::dictionary& request) = 0;
    virtual sv::IORequest::Response Put(const sv::IORequest::dictionary& request) = 0;
    virtual sv::IORequest::Response Post(const sv::IORequest::dictionary& request) = 0;
};
