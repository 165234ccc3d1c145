# Fails when the program (PROGRAM) names as needed a shared library it must not load: the
# conversion it runs never makes a widget, opens a printer or speaks, so Qt Widgets, Qt's printing
# (with the print system's libraries), HTTP and speech stay out of its link.
find_program(readelf NAMES readelf llvm-readelf REQUIRED)
execute_process(COMMAND "${readelf}" -d "${PROGRAM}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Cannot read the dynamic section of ${PROGRAM}")
endif()
set(offenders "")
foreach(library libQt6Widgets libQt6PrintSupport libQt6Multimedia libcups libcurl libespeak-ng libmpg123)
  if(dynamic MATCHES "\\[${library}\\.so")
    list(APPEND offenders "${library}")
  endif()
endforeach()
if(offenders)
  list(JOIN offenders ", " text)
  message(FATAL_ERROR "${PROGRAM} needs libraries its conversion never calls: ${text}")
endif()
