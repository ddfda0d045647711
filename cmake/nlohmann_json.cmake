# nlohmann/json, the one JSON library of the game, from Debian's
# nlohmann-json3-dev: header only. Emscripten looks for packages in its own
# sysroot only, and the system's include folder must not come into a
# WebAssembly build whole, so there the library's own folder is copied into
# the build and used alone.
if(TARGET nlohmann_json::nlohmann_json)
  return()
endif()
if(NOT EMSCRIPTEN)
  find_package(nlohmann_json 3 REQUIRED)
  return()
endif()
find_path(TT_NLOHMANN_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY ${TT_NLOHMANN_INCLUDE}/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/nlohmann-json)
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/nlohmann-json)
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
