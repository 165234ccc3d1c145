# scrivora_library(NAME FOLDERS dir... [EXCLUDE dir...] [KEEP dir...] [DEPS target...]) makes a
# static library from every source under the folders src/<dir>, leaving out those under the
# EXCLUDE folders but not those under the KEEP folders (sub-folders of an excluded one).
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
  list(FILTER sources EXCLUDE REGEX "/src/ui/app/main\\.cpp$")
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(NOT cpp)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${arg_DEPS})
  scrivora_unity_groups(${name})
  set(SCRIVORA_HAS_${name} ON PARENT_SCOPE)
endfunction()

# scrivora_test(NAME DIR DEPS...) makes one GoogleTest executable from every test under tests/DIR
# and registers it with ctest (scrivora_add_test_shards).
function(scrivora_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources} "${CMAKE_SOURCE_DIR}/tests/SanitizerDefaults.cpp")
  target_link_libraries(${name} PRIVATE ${ARGN})
  scrivora_add_test_shards(${name} ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
