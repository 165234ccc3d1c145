# scrivora_build_tree_paths(DIR [ENTRIES key=value...]) writes DIR/scrivora-paths.txt, which the
# build tree's programs in DIR read at run time (tests/support/SVBuildTreePaths.h): the source
# and build trees ("source", "build") and the entries given (their values may hold generator
# expressions). DIR/resources links to the source tree's resources, where a program in DIR looks
# for them. Absolute paths stay out of the compile commands, so that the compiler cache serves
# every clone of the project on one machine alike.

include_guard(GLOBAL)

function(scrivora_build_tree_paths dir)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ENTRIES")
  file(MAKE_DIRECTORY "${dir}")
  file(CREATE_LINK "${CMAKE_SOURCE_DIR}/resources" "${dir}/resources" SYMBOLIC)
  set(content "source=${CMAKE_SOURCE_DIR}\nbuild=${CMAKE_BINARY_DIR}\n")
  foreach(entry IN LISTS arg_ENTRIES)
    string(APPEND content "${entry}\n")
  endforeach()
  file(GENERATE OUTPUT "${dir}/scrivora-paths.txt" CONTENT "${content}")
endfunction()
