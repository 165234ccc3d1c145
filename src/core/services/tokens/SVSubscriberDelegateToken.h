#pragma once

#include "core/services/tokens/SVObjectDelegateToken.h"

#include <string>
#include <utility>

// A token of a publisher of which a document has several (the boards): the serialised form puts
// the publisher's identity (T::GetIdentityUUID, in text form) after the name, so that the
// receiver knows which publisher to replay the edit on. WriteExtra is not used.
template <class T, class... Args>
class SVSubscriberDelegateToken : public SVObjectDelegateToken<T, Args...> {
public:
    using SVObjectDelegateToken<T, Args...>::SVObjectDelegateToken;

    ~SVSubscriberDelegateToken() override { this->CompleteOnDestruction(); }

    void Write(SVOStream& stream) const override {
        stream.WriteString(this->GetName());
        stream.WriteString(this->GetPublisher()->GetIdentityUUID().ToString());
        this->WriteParameters(stream);
    }
};
