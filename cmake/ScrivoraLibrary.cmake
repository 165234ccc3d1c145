# scrivora_library(NAME FOLDERS dir... [EXCLUDE dir...] [KEEP dir...] [DEPS target...]) makes a
# static library from every source under the folders src/<dir>, leaving out those under the
# EXCLUDE folders but not those under the KEEP folders (sub-folders of an excluded one). Its
# sources compile in the unity build's batches and, in the test build, with the common headers
# precompiled.
# A library without sources is not declared yet.
function(scrivora_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;EXCLUDE;KEEP;DEPS")
  set(sources "")
  foreach(dir IN LISTS arg_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp" "${CMAKE_SOURCE_DIR}/src/${dir}/*.h")
    list(APPEND sources ${found})
  endforeach()
  foreach(dir IN LISTS arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/src/${dir}/")
  endforeach()
  foreach(dir IN LISTS arg_KEEP)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp" "${CMAKE_SOURCE_DIR}/src/${dir}/*.h")
    list(APPEND sources ${found})
  endforeach()
  # The entries of the program, of the conversion's library (with its SQLite loaded when first
  # called) and of the interactive user interface's library, and the PDF library's module.
  list(FILTER sources EXCLUDE REGEX "/src/ui/app/main\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "/src/ui/app/SCConversionEntry\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "/src/ui/app/SCConversionSQLite\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "/src/ui/app/launch/SCInteractiveEntry\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "/src/model/exchange/pdfimport/SVPDFLibraryModule\\.cpp$")
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(NOT cpp)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${arg_DEPS})
  scrivora_unity_groups(${name} TOPICS)
  # The test build reads the standard library precompiled, a library over Qt Qt's common headers
  # too (cmake/ScrivoraPrecompiled.cmake).
  if("${arg_DEPS}" MATCHES "Qt6::")
    scrivora_precompiled_headers(${name} QT)
  else()
    scrivora_precompiled_headers(${name})
  endif()
  set(SCRIVORA_HAS_${name} ON PARENT_SCOPE)
endfunction()

# scrivora_test(NAME DIR [EXCLUDE dir] DEPS...) makes one GoogleTest executable from every test
# under tests/DIR, leaving out those under tests/<EXCLUDE> (an executable of its own), and
# registers it with ctest (scrivora_add_test_shards).
function(scrivora_test name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "EXCLUDE" "")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp")
  if(arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/tests/${arg_EXCLUDE}/")
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} "${CMAKE_SOURCE_DIR}/tests/SanitizerDefaults.cpp")
  target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS})
  scrivora_add_test_shards(${name} ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# scrivora_hidden_module(NAME MAP) links the MODULE library NAME as a library that the program
# loads beside its own copy of the code: the version script MAP exports its entries alone and
# makes every other symbol local (its copies of the static libraries included), so that they
# bind inside it and never to the program's, nor the program's to them.
function(scrivora_hidden_module name map)
  target_link_options(${name} PRIVATE "LINKER:--version-script=${map}" "LINKER:--exclude-libs,ALL"
    "LINKER:--gc-sections" "LINKER:--as-needed")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${map}")
endfunction()

# scrivora_built_not_run(TARGET...) marks executables and their helper libraries that the sanitised
# test build compiles and links but never runs (the benchmarks, which run in Release, and the
# tools of scripts/demo): their own sources compile without the sanitizers' checks and without
# debug information, which is most of the work of compiling them. The libraries they link keep
# every check, and their links keep the sanitizers' runtime those libraries need.
function(scrivora_built_not_run)
  if(NOT SCRIVORA_SANITIZE)
    return()
  endif()
  foreach(target IN LISTS ARGN)
    if(TARGET ${target})
      target_compile_options(${target} PRIVATE -fno-sanitize=all -g0)
    endif()
  endforeach()
endfunction()
