// The throw hook: the program's own definition of the runtime's throw entry, so that every throw
// passes here before unwinding starts. It keeps the throw site's stack for the throwing thread
// (CaptureFirstChanceTrace) and hands the exception to the runtime's own entry, found once
// after the program in the loader's search order.
//
// AddressSanitizer and ThreadSanitizer intercept the same entry, so the hook is left out of
// sanitised builds (SCRIVORA_NO_THROW_HOOK is set for them by the build). Executables export the
// symbol, so that throws inside shared libraries come here as well, and the hand-over below,
// through which a library with a copy of its own (whose hook binds inside that library) receives
// them instead.

#include "core/services/logs/SVFirstChanceTrace.h"

#if !defined(SCRIVORA_NO_THROW_HOOK) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <typeinfo>

namespace {

using ThrowEntry = void (*)(void*, std::type_info*, void (*)(void*));

thread_local bool tCapturing = false;

// The hook of the copy that took the program's throws over; null while none did.
std::atomic<ThrowEntry> gTakenOver{nullptr};

ThrowEntry RuntimeThrowEntry() {
    static const ThrowEntry entry = reinterpret_cast<ThrowEntry>(::dlsym(RTLD_NEXT, "__cxa_throw"));
    return entry;
}

} // namespace

extern "C" [[noreturn]] void __cxa_throw(void* object, std::type_info* type, void (*destructor)(void*)) {
    if (const ThrowEntry other = gTakenOver.load(std::memory_order_acquire); other && other != &__cxa_throw)
        other(object, type, destructor);
    // A throw made while this thread captures (inside the capture itself) is not captured again.
    if (!tCapturing) {
        tCapturing = true;
        CaptureFirstChanceTrace("C++ exception (first-chance)");
        tCapturing = false;
    }
    const ThrowEntry entry = RuntimeThrowEntry();
    if (!entry)
        std::abort();
    entry(object, type, destructor);
    std::abort(); // the runtime's entry does not return
}

// Exported by executables (as __cxa_throw is): a library's copy finds the program's through the
// loader and hands it its own hook.
extern "C" void SVHandThrowsTo(ThrowEntry hook) noexcept { gTakenOver.store(hook, std::memory_order_release); }

void TakeOverProgramThrowHook() noexcept {
    using HandOver = void (*)(ThrowEntry) noexcept;
    // The program's own copy finds itself here and needs no hand-over.
    auto* const program = reinterpret_cast<HandOver>(::dlsym(RTLD_DEFAULT, "SVHandThrowsTo"));
    if (program && program != &SVHandThrowsTo)
        program(&__cxa_throw);
}

#else

void TakeOverProgramThrowHook() noexcept {}

#endif
