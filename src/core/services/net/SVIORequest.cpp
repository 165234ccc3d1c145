#include "core/services/net/SVIORequest.h"

#include "core/services/net/SVIORequestFactory.h"
#include "core/services/net/SVIORequestImp.h"
#include "core/services/prefs/SVOfflineModeSetting.h"

SVIORequest::SVIORequest(unsigned kind) {
    if (const auto& factory = SVIORequestFactory::GetInstance())
        mImp = factory->Create(static_cast<int>(kind));
}

SVIORequest::~SVIORequest() = default;

template <class Operation>
sv::IORequest::Response SVIORequest::Run(Operation operation) const {
    // The preference comes first: offline, nothing else is even looked at.
    if (SVOfflineModeSetting::IsOfflineMode())
        return {sv::IORequest::kStatusOffline, std::string()};
    if (!mImp)
        return {sv::IORequest::kStatusNoImplementation, "No Implementation"};
    return operation(*mImp);
}

sv::IORequest::Response SVIORequest::Get(const sv::IORequest::dictionary& request) const {
    return Run([&](SVIORequestImp& imp) { return imp.Get(request); });
}

sv::IORequest::Response SVIORequest::Put(const sv::IORequest::dictionary& request) const {
    return Run([&](SVIORequestImp& imp) { return imp.Put(request); });
}

sv::IORequest::Response SVIORequest::Post(const sv::IORequest::dictionary& request) const {
    return Run([&](SVIORequestImp& imp) { return imp.Post(request); });
}
