// The throw hook: the program's own definition of the runtime's throw entry, so that every throw
// passes here before unwinding starts. It keeps the throw site's stack for the throwing thread
// (CaptureFirstChanceTrace) and hands the exception to the runtime's own entry, found once
// after the program in the loader's search order.
//
// AddressSanitizer and ThreadSanitizer intercept the same entry, so the hook is left out of
// sanitised builds (SCRIVORA_NO_THROW_HOOK is set for them by the build). Executables export the
// symbol, so that throws inside shared libraries come here as well.

#include "core/services/logs/SVFirstChanceTrace.h"

#if !defined(SCRIVORA_NO_THROW_HOOK) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

#include <dlfcn.h>

#include <cstdlib>
#include <typeinfo>

namespace {

using ThrowEntry = void (*)(void*, std::type_info*, void (*)(void*));

thread_local bool tCapturing = false;

ThrowEntry RuntimeThrowEntry() {
    static const ThrowEntry entry = reinterpret_cast<ThrowEntry>(::dlsym(RTLD_NEXT, "__cxa_throw"));
    return entry;
}

} // namespace

extern "C" [[noreturn]] void __cxa_throw(void* object, std::type_info* type, void (*destructor)(void*)) {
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

#endif
