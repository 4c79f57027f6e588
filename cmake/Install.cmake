# The installed game, laid out the way a Debian game is: the program in games/, its data (content and the
# rasterised art) in share/wallward/, a desktop entry, icons, AppStream metadata and a manual page. The
# player's progress never goes here: it lives in the XDG data folder (see SqlitePreferenceStore).
include(GNUInstallDirs)
set(WALLWARD_APP_ID "net.wallward.Wallward")
set(_pkg "${CMAKE_SOURCE_DIR}/packaging")
set(_out "${CMAKE_BINARY_DIR}/packaging")

# Debian keeps games in /usr/games; the data lookup (install_layout.h) finds ../share/wallward from there.
install(TARGETS wallward RUNTIME DESTINATION games)
install(DIRECTORY "${WALLWARD_CONTENT_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/wallward/content"
        PATTERN "*.md" EXCLUDE)

find_program(WALLWARD_RSVG rsvg-convert)
find_program(WALLWARD_GZIP gzip REQUIRED)
set(_generated)
if(WALLWARD_RSVG)
  install(DIRECTORY "${CMAKE_BINARY_DIR}/art/" DESTINATION "${CMAKE_INSTALL_DATADIR}/wallward/art")
  foreach(size 48 64 128 256)
    set(png "${_out}/icons/${size}/${WALLWARD_APP_ID}.png")
    add_custom_command(OUTPUT "${png}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${_out}/icons/${size}"
      COMMAND ${WALLWARD_RSVG} --format=png --width=${size} --height=${size} --output "${png}"
              "${_pkg}/${WALLWARD_APP_ID}.svg"
      DEPENDS "${_pkg}/${WALLWARD_APP_ID}.svg" COMMENT "Rasterising the ${size} px icon" VERBATIM)
    list(APPEND _generated "${png}")
    install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
  endforeach()
endif()
install(FILES "${_pkg}/${WALLWARD_APP_ID}.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES "${_pkg}/${WALLWARD_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${_pkg}/${WALLWARD_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# Debian wants the manual page and the changelog compressed, reproducibly (no time stamp: -n).
foreach(pair "wallward.6|man6/wallward.6.gz" "changelog|changelog.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 src)
  list(GET pair 1 dst)
  set(gz "${_out}/${dst}")
  get_filename_component(gz_dir "${gz}" DIRECTORY)
  add_custom_command(OUTPUT "${gz}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${gz_dir}"
    COMMAND sh -c "${WALLWARD_GZIP} -9nc '${_pkg}/${src}' > '${gz}'"
    DEPENDS "${_pkg}/${src}" COMMENT "Compressing ${src}" VERBATIM)
  list(APPEND _generated "${gz}")
endforeach()
add_custom_target(wallward_package_files ALL DEPENDS ${_generated})
install(FILES "${_out}/man6/wallward.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${_out}/changelog.gz" "${_pkg}/copyright" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/wallward")

# `cpack -G DEB` (scripts/package.sh) makes the .deb; its dependencies are the runtime libraries the
# program links (found by dpkg-shlibdeps) and the font it draws its texts with.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "wallward")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Tarno")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D fortress-defence game")
set(CPACK_PACKAGE_DESCRIPTION "Enemies walk out of a portal towards your fortress; the archers on\n\
the wall aim and shoot by themselves, and you steer the battle with arrow\n\
boosts, booster gauges, potions and swipes. A map of 170 levels with stars,\n\
a shop of upgrades and special battles surround the fights.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tarno <games@wallward.net>")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_COMPRESSION_TYPE "xz")
# A cross build packs for the machine it was built for, not for the one that built it.
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "arm64")
endif()
include(CPack)
