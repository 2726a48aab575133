# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a file under src/ includes a header of a layer above its own:
#   common <- platform <- core <- widgets <- dialogs <- ui <- app.
# The core's folders are ordered too, so no two of them include each other:
#   picture <- tracks <- settings <- title <- model <- project <- print <- lookup
# (the dialogs are the files of print, settings, title and lookup named frm*, or
# *Dialog.h and *Dialog.cpp).
# Run as: cmake -DSOURCE_DIR=<tree> -P CheckLayering.cmake
cmake_minimum_required(VERSION 3.22)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

# The core's folders, lowest first: a core file includes from its own folder and
# the ones before it.
set(core_folders picture tracks settings title model project print lookup)
# A dialog's file: the older ones are named frm*, the newer ones end in Dialog.
set(dialog_file "^frm|Dialog\\.(h|cpp)$")

# The folders a file may include from, or "" when its layer is not checked.
function(allowed_folders rel out)
  string(REGEX MATCH "^[^/]+" folder "${rel}")
  get_filename_component(name "${rel}" NAME)
  if(folder STREQUAL "common")
    set(${out} common PARENT_SCOPE)
  elseif(folder STREQUAL "platform")
    set(${out} common platform PARENT_SCOPE)
  elseif(folder IN_LIST core_folders AND NOT name MATCHES "${dialog_file}")
    list(FIND core_folders "${folder}" rank)
    math(EXPR count "${rank} + 1")
    list(SUBLIST core_folders 0 ${count} below)
    set(${out} common platform ${below} PARENT_SCOPE)
  elseif(folder STREQUAL "widgets")
    set(${out} common platform ${core_folders} widgets PARENT_SCOPE)
  elseif(folder IN_LIST core_folders)
    set(${out} common platform ${core_folders} widgets PARENT_SCOPE)
  elseif(folder STREQUAL "ui")
    set(${out} common platform ${core_folders} widgets ui PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}/src
     ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h.in)
set(violations "")
foreach(rel IN LISTS sources)
  string(REGEX MATCH "^[^/]+" folder "${rel}")
  allowed_folders("${rel}" allowed)
  if(NOT allowed)
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/src/${rel} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    string(REGEX MATCH "^[^/]+/" top "${header}")
    string(REGEX REPLACE "/$" "" top "${top}")
    if(top AND NOT top IN_LIST allowed)
      string(APPEND violations "\n  src/${rel} includes \"${header}\"")
      if(top IN_LIST core_folders AND NOT "widgets" IN_LIST allowed)
        string(APPEND violations " (the core folder ${top} is above ${folder}:"
               " the two would include each other)")
      endif()
    endif()
    if(NOT top)
      string(APPEND violations "\n  src/${rel} includes \"${header}\" without its folder")
    endif()
    # Below the dialogs nothing includes a dialog, though it shares their folder.
    get_filename_component(header_name "${header}" NAME)
    if(NOT "widgets" IN_LIST allowed AND header_name MATCHES "${dialog_file}")
      string(APPEND violations "\n  src/${rel} includes the dialog \"${header}\"")
    endif()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes that point up the layers:${violations}")
endif()
message(STATUS "Layering: ${SOURCE_DIR}/src includes point one way")
