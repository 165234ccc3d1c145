// A library with its own copy of the throw hook and the first-chance traces, over its own
// recorder of the diagnostic log: the tests load it beside the executable's copy and throw
// inside it.
#include "core/services/logs/SVFirstChanceTrace.h"
#include "throwhook/LogStreamRecorder.h"

#include <stdexcept>
#include <vector>

#define THROW_HOOK_MODULE_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

[[noreturn]] void ThrowInTheLibrary() { throw std::runtime_error("in the library"); }

} // namespace

// Makes the program's hook hand every throw to this copy (as the interactive launch does).
THROW_HOOK_MODULE_ENTRY void ThrowHookModuleTakeOver() { TakeOverProgramThrowHook(); }

// Throws and catches, from the library's own code (0) or inside the standard library (1), this
// copy's record and log emptied first; answers the frames this copy kept of the throw.
THROW_HOOK_MODULE_ENTRY int ThrowHookModuleThrow(int where) {
    recorder::SetLevel(1);
    FlushFirstChanceTrace();
    recorder::Clear();
    try {
        if (where == 0)
            ThrowInTheLibrary();
        const std::vector<int> empty;
        (void)empty.at(1);
    } catch (const std::exception&) {
    }
    void* frames[sv::trace::kMaxFrames];
    return GetFirstChanceFrames(frames, sv::trace::kMaxFrames);
}

// Writes this copy's record to its log; answers the lines its log holds.
THROW_HOOK_MODULE_ENTRY int ThrowHookModuleFlush() {
    FlushFirstChanceTrace();
    return static_cast<int>(recorder::Lines().size());
}
