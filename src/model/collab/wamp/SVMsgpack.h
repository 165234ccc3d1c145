#pragma once

// msgpack-cxx, with g++'s false report on its zone (allocated by its own operator new over
// malloc and released by the matching operator delete over free) silenced.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
#include <msgpack.hpp>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
