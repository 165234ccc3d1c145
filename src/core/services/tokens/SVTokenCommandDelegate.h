#pragma once

#include "core/services/tokens/SVBaseToken.h"

// The token side of a publisher's command delegate: which token's edit is in progress at the
// outermost level, and whether a granted published edit is running. Nested edits ask through
// the same grant while the outer published token stays current, so only the outermost
// published token travels; a local (unpublished) token yields to the first published token
// inside it. AllowTokenRequest decides; outside a collaboration session it always agrees.
template <class T>
class SVTokenCommandDelegate {
public:
    virtual ~SVTokenCommandDelegate() = default;

    bool RequestToken(T* publisher, SVBaseToken* token) {
        if (!mCurrentToken || !mCurrentToken->ShouldPublish())
            mCurrentToken = token;
        const bool allowed = AllowTokenRequest(publisher);
        if (!allowed)
            mCurrentToken = nullptr;
        else if (!mPublishedEdit)
            mPublishedEdit = token->ShouldPublish();
        return allowed;
    }

    // Ends the current token's edit when the token is the current one; any other changes nothing.
    virtual void ReleaseToken(T*, SVBaseToken* token) {
        if (token != mCurrentToken)
            return;
        mPublishedEdit = false;
        mCurrentToken = nullptr;
    }

    // Whether the current token's edit may run.
    virtual bool AllowTokenRequest(T*) { return true; }

    SVBaseToken* GetCurrentToken() const { return mCurrentToken; }
    bool IsPublishedEditInProgress() const { return mPublishedEdit; }

private:
    SVBaseToken* mCurrentToken = nullptr;
    bool mPublishedEdit = false;
};
