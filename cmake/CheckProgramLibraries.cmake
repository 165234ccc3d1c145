# Fails when a launch of the program (PROGRAM) loads a shared library it does not need. The
# program alone answers --help and --version, so it needs only the C and C++ runtimes and ICU
# (the unhandled-exception routine dates its report); a
# conversion loads its library beside the program (libscrivora_conversion.so) and what that calls:
# Qt Core and Gui with the offscreen platform, the fonts (fontconfig, FreeType, HarfBuzz), ICU,
# the XML parser, zlib and what those libraries need themselves. Nothing else: no SQLite, Qt
# Widgets, printing, multimedia, HTTP, speech, spell-checking or PDF reading (the interactive user
# interface, which needs the others, is a library of its own that the program loads only for a
# launch with windows; the PDF library is a module of its own that the PDF way in loads for a PDF
# source), so that the conversion starts fast.
#
# Two checks: the program's own list of needed libraries (readelf), and a real conversion of
# SCRIPT (a small script) run under the loader's LD_DEBUG=libs, whose log lists every library the
# process loaded, those its libraries need and Qt's plugins included: each must be one of the
# list below (by its name up to ".so"). WORK is a folder the check may use for the conversion's
# home, cache and output (its font cache is kept between runs).
cmake_minimum_required(VERSION 3.25)
set(program_needs ld-linux-x86-64 libc libm libgcc_s libstdc++ libicuuc libicui18n libicudata)
set(conversion_loads ${program_needs} libscrivora_conversion
  # Qt and what it needs.
  libQt6Core libQt6Gui libQt6DBus libqoffscreen libEGL libGLX libGLdispatch libOpenGL libX11 libXau
  libXdmcp libxcb libxkbcommon libdbus-1 libsystemd libcap libgcrypt libgpg-error liblz4 liblzma
  libzstd libglib-2.0 libpcre2-8 libpcre2-16 libdouble-conversion libb2 libgomp libmd4c libbsd libmd
  libpng16
  # Text, fonts and the PDF writer's subsets and streams.
  libharfbuzz libharfbuzz-subset libfreetype libfontconfig libexpat libgraphite2 libbrotlicommon
  libbrotlidec libz
  # The document format (the stores' SQLite is loaded only when a database is opened, which a
  # conversion never does).
  libpugixml)
find_program(readelf NAMES readelf llvm-readelf REQUIRED)
execute_process(COMMAND "${readelf}" -d "${PROGRAM}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Cannot read the dynamic section of ${PROGRAM}")
endif()
string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" needed "${dynamic}")
set(offenders "")
foreach(entry IN LISTS needed)
  string(REGEX REPLACE "^Shared library: \\[([^]]+)\\.so.*$" "\\1" library "${entry}")
  if(NOT library IN_LIST program_needs)
    list(APPEND offenders "${library}")
  endif()
endforeach()
if(offenders)
  list(JOIN offenders ", " text)
  message(FATAL_ERROR "${PROGRAM} needs libraries beyond the runtimes and ICU: ${text}")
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
foreach(line IN LISTS loaded)
  if(NOT line MATCHES "(calling init: |find library=)([^ \t]*/)?([^/ \t]+)\\.so")
    continue()
  endif()
  set(library "${CMAKE_MATCH_3}")
  if(NOT library IN_LIST conversion_loads AND NOT library IN_LIST offenders)
    list(APPEND offenders "${library}")
  endif()
endforeach()
file(REMOVE_RECURSE "${home}" "${log}" "${WORK}/converted.pdf")
if(offenders)
  list(JOIN offenders ", " text)
  message(FATAL_ERROR "The conversion by ${PROGRAM} loaded libraries beyond its list: ${text}")
endif()
