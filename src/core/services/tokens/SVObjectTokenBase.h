#pragma once

#include "core/services/tokens/SVBaseToken.h"

#include <exception>
#include <iostream>
#include <string>
#include <utility>

// A token of a publisher of type T, the model object that owns the edit. T offers
// GetCommandDelegate, answering its command delegate or null; the delegate offers
// RequestToken (publisher, token) -> bool and ReleaseToken (publisher, token). Without a delegate
// every token passes. The publisher outlives the token.
template <class T>
class SVObjectTokenBase : public SVBaseToken {
public:
    SVObjectTokenBase(std::string name, bool publish, T* publisher)
        : SVBaseToken(std::move(name), publish), mPublisher(publisher) {}

    // Releases a granted token to the delegate; nothing escapes.
    ~SVObjectTokenBase() override {
        try {
            Release();
        } catch (const std::exception& e) {
            std::cerr << "Unable to release token " << GetName() << ": " << e.what() << std::endl;
        } catch (...) {
            std::cerr << "Unable to release token " << GetName() << std::endl;
        }
    }

    // True without a delegate (the token stays ungranted) or once granted; otherwise asks the
    // delegate and answers its decision.
    bool TryAcquire() override {
        if (!HasDelegate())
            return true;
        if (mGranted)
            return true;
        Acquire();
        return mGranted;
    }

    virtual void Acquire() {
        if (mGranted || !HasDelegate())
            return;
        mGranted = mPublisher->GetCommandDelegate()->RequestToken(mPublisher, this);
    }

    // Tells the delegate that a granted token's edit is over; granted keeps its value.
    virtual void Release() {
        if (mGranted && HasDelegate())
            mPublisher->GetCommandDelegate()->ReleaseToken(mPublisher, this);
    }

    T* GetPublisher() const { return mPublisher; }
    bool IsGranted() const { return mGranted; }

private:
    bool HasDelegate() const { return mPublisher && mPublisher->GetCommandDelegate(); }

    T* mPublisher;
    bool mGranted = false;
};
