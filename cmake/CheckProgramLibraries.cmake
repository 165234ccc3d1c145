# Fails when the conversion road of the program (PROGRAM) loads a shared library it never calls:
# a conversion makes no widget, opens no printer, speaks and fetches nothing, so Qt Widgets, Qt's
# printing (with the print system's libraries), Qt Multimedia, HTTP and speech stay out of its
# process. The interactive user interface, which needs them, is a library of its own that the
# program loads only for a launch with windows.
#
# Two checks: the program's own list of needed libraries (readelf), and a real conversion of
# SCRIPT (a small script) run under the loader's LD_DEBUG=libs, whose log lists every library the
# process loaded, those its libraries need and Qt's plugins included. WORK is a folder the check
# may use for the conversion's home, cache and output (its font cache is kept between runs).
set(forbidden libQt6Widgets libQt6PrintSupport libQt6Multimedia libcups libcurl libespeak-ng libmpg123)

find_program(readelf NAMES readelf llvm-readelf REQUIRED)
execute_process(COMMAND "${readelf}" -d "${PROGRAM}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Cannot read the dynamic section of ${PROGRAM}")
endif()
set(offenders "")
foreach(library IN LISTS forbidden)
  if(dynamic MATCHES "\\[${library}\\.so")
    list(APPEND offenders "${library}")
  endif()
endforeach()
if(offenders)
  list(JOIN offenders ", " text)
  message(FATAL_ERROR "${PROGRAM} needs libraries its conversion never calls: ${text}")
endif()

# The conversion, in a home of its own, without a display.
set(home "${WORK}/home")
set(log "${WORK}/loader")
file(REMOVE_RECURSE "${home}" "${log}")
file(MAKE_DIRECTORY "${home}/run" "${log}" "${WORK}/cache")
file(CHMOD "${home}/run" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=LD_PRELOAD
          "HOME=${home}" "XDG_CONFIG_HOME=${home}/.config" "XDG_DATA_HOME=${home}/.local/share"
          "XDG_CACHE_HOME=${WORK}/cache" "XDG_RUNTIME_DIR=${home}/run" QT_QPA_PLATFORM=offscreen
          LD_DEBUG=libs "LD_DEBUG_OUTPUT=${log}/libs"
          "${PROGRAM}" --svx-src "${SCRIPT}" --pdf-dest "${WORK}/converted.pdf"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT EXISTS "${WORK}/converted.pdf")
  message(FATAL_ERROR "The conversion of ${SCRIPT} by ${PROGRAM} failed (${status}):\n${out}${err}")
endif()
file(GLOB logs "${log}/libs*")
if(NOT logs)
  message(FATAL_ERROR "The loader wrote no log of the conversion's libraries (LD_DEBUG)")
endif()
set(loaded "")
foreach(file IN LISTS logs)
  file(STRINGS "${file}" lines REGEX "calling init: |find library=")
  list(APPEND loaded ${lines})
endforeach()
if(NOT loaded)
  message(FATAL_ERROR "The loader's log of the conversion names no library")
endif()
set(offenders "")
foreach(library IN LISTS forbidden)
  foreach(line IN LISTS loaded)
    if(line MATCHES "[/=]${library}\\.so")
      list(APPEND offenders "${library}")
      break()
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE "${home}" "${log}" "${WORK}/converted.pdf")
if(offenders)
  list(JOIN offenders ", " text)
  message(FATAL_ERROR "The conversion by ${PROGRAM} loaded libraries it never calls: ${text}")
endif()
