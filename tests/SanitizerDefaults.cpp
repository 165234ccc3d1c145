// Defaults of the address sanitizer for every test executable; ASAN_OPTIONS adds to them and
// overrides them.
//
// intercept_tls_get_addr=0: the sanitizer of this toolchain keeps its own list of the threads'
// dynamic TLS blocks, which goes stale once a library with thread-local storage is unloaded (Qt's
// image and platform plugins, fontconfig). The leak check at exit then reads that list and
// crashes ("Tracer caught signal 11", "LeakSanitizer has encountered a fatal error"), depending on
// nothing but the memory layout of the run. The leak check itself stays on.
extern "C" const char* __asan_default_options();

extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

// fontconfig keeps what its patterns and caches point at behind offsets from their own address,
// which the leak check cannot follow, so what it holds at exit reads as leaked. Shutting it down at
// exit instead is no cure: it asserts while Qt's font database or an engine's font cache still
// holds one of its patterns, which depends on the order the tests ran in.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
