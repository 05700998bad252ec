# cmake --install: the game under the install prefix, as a desktop game.
#   bin/redline                                   the program; it finds its content in share/redline
#   share/redline/data, share/redline/assets      the content
#   share/applications/redline.desktop            the menu entry
#   share/icons/hicolor/NxN/apps/redline.png      icons from the game's own art (and scalable/ as SVG)
#   share/metainfo/redline.metainfo.xml           AppStream metainfo
include(GNUInstallDirs)

install(TARGETS redline RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/redline/data)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/redline/assets
        PATTERN "test" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/dist/redline.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/redline.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons: the home-screen picture the web build draws (scripts/web-icons: the Silvia in the accent
# pink on the night background), at the usual sizes and as SVG.
set(REDLINE_ICON_SIZES 16 24 32 48 64 128 256 512)
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
find_package(Python3 COMPONENTS Interpreter QUIET)
find_program(RSVG_CONVERT rsvg-convert)
if(Python3_FOUND AND RSVG_CONVERT)
  set(icon_outputs ${icon_dir}/icon.svg)
  set(icon_commands COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/web-icons ${icon_dir} ${CMAKE_SOURCE_DIR})
  foreach(size ${REDLINE_ICON_SIZES})
    list(APPEND icon_outputs ${icon_dir}/redline-${size}.png)
    list(APPEND icon_commands COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${icon_dir}/redline-${size}.png
         ${icon_dir}/icon.svg)
  endforeach()
  file(GLOB icon_art CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/cars/silvia_s15_vertex/*.svg
       ${CMAKE_SOURCE_DIR}/assets/wheels/*.svg)
  add_custom_command(OUTPUT ${icon_outputs} ${icon_commands}
                     DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web-icons ${icon_art}
                     COMMENT "Drawing the desktop icons")
  add_custom_target(redline_icons ALL DEPENDS ${icon_outputs})
  install(FILES ${icon_dir}/icon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          RENAME redline.svg)
  foreach(size ${REDLINE_ICON_SIZES})
    install(FILES ${icon_dir}/redline-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME redline.png)
  endforeach()
else()
  message(STATUS "rsvg-convert or Python 3 missing: cmake --install puts no icons")
endif()
