# Each folder of the game is one library, tt_<folder> (a slash becomes an
# underscore), linked to exactly the folders that layers.txt says it builds on.

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/layers.txt)
file(STRINGS ${CMAKE_SOURCE_DIR}/layers.txt TT_LAYER_ROWS REGEX "^[a-z]")

function(tt_layer_target folder out)
  string(REPLACE "/" "_" name "${folder}")
  set(${out} tt_${name} PARENT_SCOPE)
endfunction()

# The folders the table lets `folder` build on directly.
function(tt_layer_below folder out)
  set(below)
  foreach(row IN LISTS TT_LAYER_ROWS)
    string(REGEX REPLACE "[ \t]+" ";" words "${row}")
    list(POP_FRONT words name)
    list(FILTER words EXCLUDE REGEX "^[+]")
    if(name STREQUAL folder)
      set(below ${words})
    endif()
  endforeach()
  set(${out} ${below} PARENT_SCOPE)
endfunction()

# tt_add_layer(FOLDER source...): the folder's library; with no sources, a
# library of headers only.
function(tt_add_layer folder)
  tt_layer_target(${folder} target)
  tt_layer_below(${folder} below)
  set(links)
  foreach(lower IN LISTS below)
    tt_layer_target(${lower} lower_target)
    list(APPEND links ${lower_target})
  endforeach()
  if(ARGN)
    add_library(${target} STATIC ${ARGN})
    target_link_libraries(${target} PUBLIC ${links})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${links})
  endif()
endfunction()
