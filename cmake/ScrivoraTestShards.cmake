# How ctest runs a GoogleTest executable: in a few processes, not one per test. Each process
# start costs the sanitizers' set-up and the program's own, which outweighed most tests.
#
# scrivora_add_test_shards(TARGET [WEIGHT w] [ENVIRONMENT var=value...]) registers TARGET as
# SCRIVORA_TEST_SHARDS * w / 100 ctest entries (at least one), TARGET/i, each running one share of
# its tests (GoogleTest's GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX). WEIGHT is the executable's
# test time in percent of the longest executable's (default 100), so that all shares take about
# as long and none holds up the run. The death tests (suites named *DeathTest, which fork
# or start the program anew to watch it end) run apart in an entry of their own, TARGET/death,
# as the first thing in a fresh process. A failing entry's output names the failing test.

include_guard(GLOBAL)

cmake_host_system_information(RESULT scrivora_cores QUERY NUMBER_OF_LOGICAL_CORES)
set(SCRIVORA_TEST_SHARDS "${scrivora_cores}" CACHE STRING
  "Processes per test executable under ctest (scripts/test passes the cores it may use)")

function(scrivora_add_test_shards target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "WEIGHT" "ENVIRONMENT")
  if(NOT DEFINED arg_WEIGHT)
    set(arg_WEIGHT 100)
  endif()
  math(EXPR shards "(${SCRIVORA_TEST_SHARDS} * ${arg_WEIGHT} + 50) / 100")
  if(shards LESS 1)
    set(shards 1)
  endif()

  # Death tests are found in the sources, by GoogleTest's naming rule for them.
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(has_death_tests OFF)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${source}")
      set(source "${source_dir}/${source}")
    endif()
    file(STRINGS "${source}" found REGEX "TEST(_F|_P)?\\( *[A-Za-z0-9_]*DeathTest *,")
    if(found)
      set(has_death_tests ON)
      break()
    endif()
  endforeach()

  set(filter "")
  if(has_death_tests)
    add_test(NAME ${target}/death COMMAND ${target} "--gtest_filter=*DeathTest.*")
    set_tests_properties(${target}/death PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}" COST 1)
    set(filter "--gtest_filter=-*DeathTest.*")
  endif()

  # The heaviest shares start first.
  math(EXPR cost "${arg_WEIGHT} * 100 / ${shards}")
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    add_test(NAME ${target}/${index} COMMAND ${target} ${filter})
    set_tests_properties(${target}/${index} PROPERTIES
      ENVIRONMENT "${arg_ENVIRONMENT};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}"
      COST ${cost})
  endforeach()
endfunction()
