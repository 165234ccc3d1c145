#pragma once

#include "core/services/net/SVIORequestDictionary.h"

#include <memory>

class SVIORequestImp;

// A web request of a chosen kind (every caller uses kind 0, libcurl). Each call blocks until
// the exchange is over, so it must run on a worker thread: a transfer asked for on the main
// thread throws SVException. With "Offline Mode" on, every call answers kStatusOffline at once;
// without an implementation for the kind, kStatusNoImplementation with "No Implementation".
class SVIORequest {
public:
    explicit SVIORequest(unsigned kind);
    virtual ~SVIORequest();

    sv::IORequest::Response Get(const sv::IORequest::dictionary& request) const;
    sv::IORequest::Response Put(const sv::IORequest::dictionary& request) const;
    sv::IORequest::Response Post(const sv::IORequest::dictionary& request) const;

    SVIORequestImp* GetImp() const { return mImp.get(); }

private:
    template <class Operation>
    sv::IORequest::Response Run(Operation operation) const;

    std::shared_ptr<SVIORequestImp> mImp;
};
