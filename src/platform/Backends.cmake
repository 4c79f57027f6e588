# Libraries behind the engine services. Only src/platform may include their headers.
find_package(box2d QUIET)
if(NOT box2d_FOUND)
  find_library(BOX2D_LIBRARY box2d REQUIRED)
  find_path(BOX2D_INCLUDE_DIR box2d/box2d.h REQUIRED)
  add_library(box2d::box2d UNKNOWN IMPORTED)
  set_target_properties(box2d::box2d PROPERTIES IMPORTED_LOCATION ${BOX2D_LIBRARY}
                        INTERFACE_INCLUDE_DIRECTORIES ${BOX2D_INCLUDE_DIR})
endif()
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_mixer SDL2_image)
target_link_libraries(wallward_engine PRIVATE box2d::box2d PkgConfig::SDL2)
include(${CMAKE_SOURCE_DIR}/tools/Art.cmake)
# The desktop's secret store, for the WebDAV cloud save's password. Off, the password is kept for
# the session only: for builds where libsecret is not there (a phone; the arm64 cross build, whose
# libsecret -dev cannot be installed beside the amd64 one).
option(WALLWARD_SECRET_SERVICE "Keep the cloud save's password in the desktop's secret service (libsecret)" ON)
if(WALLWARD_SECRET_SERVICE)
  pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
  target_link_libraries(wallward_engine PRIVATE PkgConfig::LIBSECRET)
  target_compile_definitions(wallward_engine PRIVATE WALLWARD_SECRET_SERVICE=1)
else()
  target_compile_definitions(wallward_engine PRIVATE WALLWARD_SECRET_SERVICE=0)
endif()
