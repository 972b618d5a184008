# Finds the Gecode constraint libraries the best-schedule search links. Debian ships neither a CMake
# config nor a pkg-config file for them, so the headers and libraries are looked up by name.
# Defines Gecode_FOUND and the imported target Gecode::Gecode.

find_path(Gecode_INCLUDE_DIR gecode/kernel.hh)
set(_gecode_parts search int kernel support)
set(_gecode_libs)
foreach(part IN LISTS _gecode_parts)
  find_library(Gecode_${part}_LIBRARY NAMES gecode${part})
  list(APPEND _gecode_libs Gecode_${part}_LIBRARY)
endforeach()

if(Gecode_INCLUDE_DIR AND EXISTS "${Gecode_INCLUDE_DIR}/gecode/support/config.hpp")
  file(STRINGS "${Gecode_INCLUDE_DIR}/gecode/support/config.hpp" _gecode_version_line
    REGEX "^#define GECODE_VERSION \"[0-9.]+\"")
  string(REGEX REPLACE ".*\"([0-9.]+)\".*" "\\1" Gecode_VERSION "${_gecode_version_line}")
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Gecode
  REQUIRED_VARS Gecode_INCLUDE_DIR ${_gecode_libs}
  VERSION_VAR Gecode_VERSION)

if(Gecode_FOUND AND NOT TARGET Gecode::Gecode)
  add_library(Gecode::Gecode INTERFACE IMPORTED)
  # A system include folder, so Gecode's own headers are not held to our warning flags.
  target_include_directories(Gecode::Gecode SYSTEM INTERFACE "${Gecode_INCLUDE_DIR}")
  foreach(part IN LISTS _gecode_parts)
    target_link_libraries(Gecode::Gecode INTERFACE "${Gecode_${part}_LIBRARY}")
  endforeach()
endif()
mark_as_advanced(Gecode_INCLUDE_DIR ${_gecode_libs})
