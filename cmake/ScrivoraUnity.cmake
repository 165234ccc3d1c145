# scrivora_unity_groups(TARGET) puts the sources of TARGET into the batches of the unity build:
# a batch holds sources of one folder only (at most SCRIVORA_UNITY_BATCH_SIZE, a larger folder is
# split into batches of even size). The sources of one folder share their folder's internal
# namespaces and headers, so a name needs to be unique within its folder only, and a source
# added to a folder changes the batches of that folder alone.

include_guard(GLOBAL)

#
# scrivora_unity_groups(TARGET SPREAD) mixes the folders of TARGET (a test executable, whose
# folders are small and whose batches each read GoogleTest and the project's headers anew): each
# folder's sources, in parts of at most half SCRIVORA_UNITY_BATCH_SIZE, go to one of
# ceil(sources / SCRIVORA_UNITY_BATCH_SIZE) batches picked by the folder's name, so that the
# executable compiles in about as few batches as its sources allow and a source added to a folder
# still changes one batch (all of them only when the count of batches changes). The names of
# helpers in anonymous namespaces then need to be unique within the executable, but for the
# sources under the folders APART (relative to the source tree), which keep batches of their own
# folder.
function(scrivora_unity_groups target)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "SPREAD" "" "APART")
  set(spread ${arg_SPREAD})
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
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(spread)
      foreach(apart IN LISTS arg_APART)
        if(folder STREQUAL apart OR folder MATCHES "^${apart}/")
          set(key "apart_${key}")
        endif()
      endforeach()
    endif()
    if(NOT DEFINED files_${key})
      list(APPEND folders ${key})
    endif()
    list(APPEND files_${key} "${source}")
  endforeach()
  if(spread)
    # The count of batches counts the sources kept apart too, so that keeping a folder apart
    # leaves the others where they were.
    set(total 0)
    foreach(key IN LISTS folders)
      list(LENGTH files_${key} count)
      math(EXPR total "${total} + ${count}")
    endforeach()
    set(apart_folders ${folders})
    list(FILTER apart_folders INCLUDE REGEX "^apart_")
    list(FILTER folders EXCLUDE REGEX "^apart_")
    math(EXPR buckets "(${total} + ${SCRIVORA_UNITY_BATCH_SIZE} - 1) / ${SCRIVORA_UNITY_BATCH_SIZE}")
    math(EXPR part "(${SCRIVORA_UNITY_BATCH_SIZE} + 1) / 2")
    foreach(key IN LISTS folders)
      string(MD5 digest "${key}")
      string(SUBSTRING "${digest}" 0 6 digest)
      math(EXPR first "0x${digest} % ${buckets}")
      set(index 0)
      foreach(source IN LISTS files_${key})
        math(EXPR bucket "(${first} + ${index} / ${part}) % ${buckets}")
        set_source_files_properties("${source}" TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "batch_${bucket}")
        math(EXPR index "${index} + 1")
      endforeach()
    endforeach()
    set(folders ${apart_folders})
  endif()
  foreach(key IN LISTS folders)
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
endfunction()
