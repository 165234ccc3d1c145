/*
 * Keeps one pointer to the installed hook. Each Installation saves the pointer it replaces and
 * puts it back when destroyed, so nested installations must end in reverse order.
 */
#include "model/scripttext/SVSPTextAutocorrectHook.h"

#include <string_view>

namespace {

const SVSPTextAutocorrectHook* gInstalled = nullptr;

} // namespace

bool SVSPTextAutocorrectHook::IsWordEnd(const std::string& characters) {
    // The size counts bytes, so "." passes, while ".." and a multi-byte UTF-8 character do not.
    return characters.size() == 1 && std::string_view(", .!?\"():;-").find(characters.front()) != std::string_view::npos;
}

const SVSPTextAutocorrectHook* SVSPTextAutocorrectHook::GetInstalled() { return gInstalled; }

SVSPTextAutocorrectHook::Installation::Installation(const SVSPTextAutocorrectHook& hook) : mPrevious(gInstalled) {
    // Only the address is kept: the hook must outlive its Installation.
    gInstalled = &hook;
}

SVSPTextAutocorrectHook::Installation::~Installation() { gInstalled = mPrevious; }
