/*
 * Runs a token's completion handler at most once, on request or at destruction, and drops it when
 * an exception is unwinding past the token.
 */
#include "core/services/tokens/SVBaseToken.h"

#include "core/streams/SVOStream.h"

#include <exception>
#include <iostream>

SVBaseToken::SVBaseToken(std::string name, bool publish)
    : mName(std::move(name)), mPublish(publish), mUncaughtAtConstruction(std::uncaught_exceptions()) {}

SVBaseToken::~SVBaseToken() { CompleteOnDestruction(); }

void SVBaseToken::Read(SVIStream&) {}

void SVBaseToken::Write(SVOStream& stream) const { stream.WriteString(mName); }

bool SVBaseToken::TryAcquire() { return true; }

void SVBaseToken::RunCompletionHandler() noexcept {
    if (!mHandler)
        return;
    // Emptied before the call, so a handler that asks for completion again finds nothing to run.
    CompletionHandler handler = std::move(mHandler);
    mHandler = nullptr;
    try {
        handler(*this);
    } catch (const std::exception& e) {
        std::cerr << "Unable to run completion handler: " << e.what() << std::endl;
    } catch (...) {
        std::cerr << "Unable to run completion handler: unknown exception" << std::endl;
    }
    // Discards any handler that was set during the call.
    mHandler = nullptr;
}

void SVBaseToken::CompleteOnDestruction() noexcept {
    // Compares counts instead of testing for any exception: a token made during unwinding at count
    // 1 and destroyed at 1 still runs its handler, but at 2 drops it.
    if (std::uncaught_exceptions() > mUncaughtAtConstruction)
        mHandler = nullptr;
    else
        RunCompletionHandler();
}
