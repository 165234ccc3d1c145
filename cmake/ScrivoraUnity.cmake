# scrivora_unity_groups(TARGET [TOPICS]) puts the sources of TARGET into the batches of the unity
# build. A batch holds the sources of one folder only, or with TOPICS (the libraries, the test and
# benchmark executables) those of one topic: the folder two levels below the source tree and every
# folder under it (all of src/model/boards/ is one topic, a source directly in src/model/ one of
# its own; all of a platform layer's folder, src/platform/ or tests/platform/, is one topic). A
# folder or topic with more than SCRIVORA_UNITY_BATCH_SIZE sources is split, in the order of their
# paths, into batches of even size. So a batch is known from the paths alone: the sources of the
# same folder or topic, and a source added to it changes the batches of that folder or topic and
# no other.
#
# Every source of a batch is one translation unit with the others: helpers in anonymous
# namespaces and file-local statics need names that no other source of the topic uses. A clash
# fails the batch's compile with "redefinition of '{anonymous}::X'" (or a call that no longer
# resolves) "In file included from .../Unity/unity_<topic>_<n>_cxx.cxx",
# which names the batch; the generated file lists the batch's sources. Mend it in the sources:
# rename one of the two helpers after what it does in its file, or put one file's helpers and
# tests in a named namespace of its own. Mark a source
# SKIP_UNITY_BUILD_INCLUSION only when it cannot share a unit at all (it defines macros that the
# sources after it would read, or replaces the global allocation functions).

include_guard(GLOBAL)

function(scrivora_unity_groups target)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "TOPICS" "" "")
  get_target_property(sources ${target} SOURCES)
  get_target_property(target_dir ${target} SOURCE_DIR)
  set(folders "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${source}")
      set(source "${target_dir}/${source}")
    endif()
    get_filename_component(folder "${source}" DIRECTORY)
    file(RELATIVE_PATH folder "${CMAKE_SOURCE_DIR}" "${folder}")
    if(arg_TOPICS)
      # The platform layer's folders are small: the layer batches as one topic.
      if(folder MATCHES "^[^/]+/platform(/|$)")
        string(REGEX MATCH "^[^/]+/[^/]+" topic "${folder}")
      else()
        string(REGEX MATCH "^[^/]+/[^/]+/[^/]+" topic "${folder}")
      endif()
      if(topic)
        set(folder "${topic}")
      endif()
    endif()
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT DEFINED files_${key})
      list(APPEND folders ${key})
    endif()
    list(APPEND files_${key} "${source}")
  endforeach()
  foreach(key IN LISTS folders)
    if(arg_TOPICS)
      list(SORT files_${key})
    endif()
    list(LENGTH files_${key} count)
    math(EXPR batches "(${count} + ${SCRIVORA_UNITY_BATCH_SIZE} - 1) / ${SCRIVORA_UNITY_BATCH_SIZE}")
    set(index 0)
    foreach(source IN LISTS files_${key})
      math(EXPR batch "${index} * ${batches} / ${count}")
      set_source_files_properties("${source}" TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${key}_${batch}")
      math(EXPR index "${index} + 1")
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
  if(arg_TOPICS)
    # Read where a compiler error names the generated file of a batch.
    set_target_properties(${target} PROPERTIES UNITY_BUILD_CODE_BEFORE_INCLUDE
      "/* One batch: its sources share their anonymous namespaces (cmake/README.md tells how a clash is mended). */")
  endif()
endfunction()
