# The files a list of the game's assets names: each line NAME FILE (lines
# starting with # are notes), as the picture and sound tools write them.
# A changed list configures again.
#   tt_listed_files(LIST_FILE OUTPUT_VARIABLE)
function(tt_listed_files list out)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
  file(STRINGS ${list} lines REGEX "^[^# \t]+[ \t]+[^ \t]+")
  set(files)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[^ \t]+[ \t]+([^ \t]+).*" "\\1" file "${line}")
    list(APPEND files ${file})
  endforeach()
  list(REMOVE_DUPLICATES files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()
