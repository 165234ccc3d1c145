#pragma once

#include "core/streams/objects/SVStreamObject.h"

#include <functional>
#include <string>
#include <utility>

// The permission slip of one edit of a shared model (the script text or a board): the edit's
// remote-command name, asked for before the edit runs. A collaboration command delegate that
// grants a token to be published attaches a completion handler, which sends the token to the
// other writers once the edit is done. The serialised form (Write) is the payload that travels.
//
// Tokens live on the stack of the edit that makes them. The handler runs at most once, with the
// token whole: explicitly, or at the start of the most-derived destructor. A token destroyed
// while an exception thrown after its construction unwinds the stack drops its handler unrun, so
// that an edit that failed is never sent.
class SVBaseToken : public SVStreamObject {
public:
    using CompletionHandler = std::function<void(SVBaseToken&)>;

    SVBaseToken(std::string name, bool publish);
    ~SVBaseToken() override;
    SVBaseToken(const SVBaseToken&) = delete;
    SVBaseToken& operator=(const SVBaseToken&) = delete;

    // Tokens are never read back as objects.
    void Read(SVIStream& stream) override;
    // The name, as a stored string.
    void Write(SVOStream& stream) const override;

    // A token without a publisher is always granted.
    virtual bool TryAcquire();

    // Runs the handler once with this token and empties the slot. A handler that throws a
    // std::exception is reported on standard error; nothing escapes.
    virtual void RunCompletionHandler() noexcept;
    // Replaces the handler; an earlier one is destroyed unrun.
    void SetCompletionHandler(CompletionHandler handler) { mHandler = std::move(handler); }
    bool HasCompletionHandler() const { return static_cast<bool>(mHandler); }

    std::string GetName() const { return mName; }
    bool ShouldPublish() const { return mPublish; }

protected:
    // What a destructor does first: runs the pending handler, or drops it while the stack
    // unwinds past this token.
    void CompleteOnDestruction() noexcept;

private:
    CompletionHandler mHandler;
    std::string mName;
    bool mPublish;
    int mUncaughtAtConstruction;
};
