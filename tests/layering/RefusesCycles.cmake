# SPDX-License-Identifier: GPL-3.0-or-later
# The layering check on small trees: an include down the core's folders passes,
# and each include that would make two core folders include each other fails.
# Run as: cmake -DCHECK=<CheckLayering.cmake> -DWORK_DIR=<scratch folder> -P RefusesCycles.cmake
cmake_minimum_required(VERSION 3.22)

# file|included header|whether the check passes
set(cases
  "project/Opening.cpp|model/Session.h|passes"
  "model/Composing.cpp|picture/PictureSlot.h|passes"
  "print/Printing.cpp|project/ProjectFile.h|passes"
  "model/Composing.cpp|project/ProjectFile.h|fails"
  "settings/Options.cpp|model/CoverCatalogue.h|fails"
  "title/Colour.h|model/ComposedTitles.h|fails"
  "picture/Loading.cpp|settings/UiText.h|fails"
  "settings/Words.cpp|tracks/ImportedTracks.h|passes"
  "tracks/CueSheet.cpp|settings/UiText.h|fails")

set(failures "")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 header)
  list(GET parts 2 expected)
  file(REMOVE_RECURSE ${WORK_DIR})
  file(WRITE ${WORK_DIR}/src/${file} "#include \"${header}\"\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${WORK_DIR} -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE message)
  if(result EQUAL 0)
    set(outcome passes)
  else()
    set(outcome fails)
  endif()
  if(NOT outcome STREQUAL expected)
    string(APPEND failures "\n  ${file} including ${header}: the check ${outcome}, expected ${expected}")
  elseif(expected STREQUAL "fails" AND NOT message MATCHES "would include each other")
    string(APPEND failures "\n  ${file} including ${header}: the message does not name the cycle")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
if(failures)
  message(FATAL_ERROR "The layering check misjudged:${failures}")
endif()
