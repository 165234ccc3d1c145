# scrivora_precompiled_headers(TARGET [QT] [QTEST] [GTEST] [BENCHMARK] [PROJECT header...]) compiles
# the standard library's common headers for TARGET once, with GoogleTest's, Google Benchmark's, Qt's
# common widget and painting headers, Qt Test's and the project's headers named when asked: each
# source or batch of the target then reads them precompiled. The project's libraries (scrivora_library), the tests and the benchmarks
# use it; only the Qt layers' take Qt, so that a source of the layers without Qt that includes a
# Qt header still fails to compile. Only Debug builds (the test build) precompile: optimised g++ 12
# reports false overflows inside the standard library's string code when it comes from a
# precompiled header, and the Release build, which reads every header as the source names it,
# shows a source that misses an include of the standard library.

include_guard(GLOBAL)

function(scrivora_precompiled_headers target)
  if(NOT SCRIVORA_PRECOMPILED_HEADERS OR NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "QT;QTEST;GTEST;BENCHMARK" "" "PROJECT")
  set(headers <algorithm> <chrono> <cstdint> <cstring> <filesystem> <functional> <map> <memory> <optional>
              <set> <sstream> <string> <string_view> <unordered_map> <utility> <vector>)
  if(arg_GTEST)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  if(arg_BENCHMARK)
    list(APPEND headers <benchmark/benchmark.h>)
  endif()
  if(arg_QT)
    list(APPEND headers <QApplication> <QEvent> <QImage> <QPainter> <QString> <QTimer> <QWidget>)
  endif()
  if(arg_QTEST)
    list(APPEND headers <QTest>)
  endif()
  # The project's own headers that most of the target's sources include (PROJECT, relative to
  # src/), where each source compiles on its own and reading them is most of its work.
  foreach(header IN LISTS arg_PROJECT)
    list(APPEND headers "${CMAKE_SOURCE_DIR}/src/${header}")
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
