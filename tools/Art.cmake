# Art build: every SVG under content/art becomes a PNG under <build>/art with the
# same relative path, rasterised by rsvg-convert. The engine reads the folder from
# WALLWARD_ART_DIR. Without rsvg-convert the engine falls back to the SVG sources.
find_program(RSVG_CONVERT rsvg-convert)
set(WALLWARD_ART_OUT "${CMAKE_BINARY_DIR}/art")
file(GLOB_RECURSE _svgs CONFIGURE_DEPENDS "${WALLWARD_CONTENT_DIR}/art/*.svg")
set(_pngs)
if(RSVG_CONVERT)
  foreach(svg ${_svgs})
    file(RELATIVE_PATH rel "${WALLWARD_CONTENT_DIR}/art" "${svg}")
    string(REGEX REPLACE "\\.svg$" ".png" rel_png "${rel}")
    set(png "${WALLWARD_ART_OUT}/${rel_png}")
    get_filename_component(png_dir "${png}" DIRECTORY)
    add_custom_command(OUTPUT "${png}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${png_dir}"
      COMMAND ${RSVG_CONVERT} --format=png --output "${png}" "${svg}"
      DEPENDS "${svg}"
      COMMENT "Rasterising art ${rel}" VERBATIM)
    list(APPEND _pngs "${png}")
  endforeach()
else()
  message(WARNING "rsvg-convert not found: pictures load from their SVG sources")
  set(WALLWARD_ART_OUT "${WALLWARD_CONTENT_DIR}/art")
endif()
add_custom_target(wallward_art ALL DEPENDS ${_pngs})
add_dependencies(wallward_engine wallward_art)
target_compile_definitions(wallward_engine PRIVATE WALLWARD_ART_DIR="${WALLWARD_ART_OUT}")

# A small viewer: loads a scene, optionally in a window, and can save a screenshot.
add_executable(wallward_preview "${CMAKE_SOURCE_DIR}/tools/preview.cpp")
wallward_link_game(wallward_preview)
wallward_warnings(wallward_preview)

# Renders sound descriptions to WAV files and prints their levels, to listen to them.
add_executable(wallward_synth_wav "${CMAKE_SOURCE_DIR}/tools/synth_wav.cpp")
wallward_link_game(wallward_synth_wav)
wallward_warnings(wallward_synth_wav)

# Draws the battle screens for the documentation: wallward_battle_ui_shots docs/screenshots
add_executable(wallward_battle_ui_shots "${CMAKE_SOURCE_DIR}/tools/battle_ui_shots.cpp")
wallward_link_game(wallward_battle_ui_shots)
wallward_warnings(wallward_battle_ui_shots)

# Draws the shipped screens on every supported screen shape: wallward_shape_shots docs/screenshots
add_executable(wallward_shape_shots "${CMAKE_SOURCE_DIR}/tools/shape_shots.cpp")
wallward_link_game(wallward_shape_shots)
wallward_warnings(wallward_shape_shots)

# Draws the memory game and the puzzle on three screen shapes: wallward_extras_shots docs/screenshots
add_executable(wallward_extras_shots "${CMAKE_SOURCE_DIR}/tools/extras_shots.cpp")
wallward_link_game(wallward_extras_shots)
wallward_warnings(wallward_extras_shots)
