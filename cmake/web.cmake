# The browser build (emscripten). The same engine, game and app sources as the desktop build; what differs
# is where the libraries come from, a few compile and link flags, and the page around the program.
# Configure it with the "web" preset (scripts/web does), which points pkg-config and find_package at the
# prefix scripts/web-deps builds from Debian's source packages.

# A `throw` ends the program unless exceptions are on at compile and at link time.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# OpenAL is emscripten's own, on Web Audio.
add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
set_property(TARGET PkgConfig::OPENAL PROPERTY INTERFACE_LINK_OPTIONS "-lopenal")

# The content is packed into the page's .data file under this folder.
set(REDLINE_SOURCE_ROOT "/game")

# Where scripts/web puts the page: build/web beside the other build folders.
set(REDLINE_WEB_PAGE_DIR "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Folder the web page is written to")

# Links `target` as the page's program (redline.js, .wasm and .data) and writes the page around it into
# REDLINE_WEB_PAGE_DIR: index.html, its script and style, the manifest, the icons made from the game's
# art and the service worker that caches every file of this build.
function(redline_web_page target)
  set(page "${REDLINE_WEB_PAGE_DIR}")
  set(shell "${CMAKE_SOURCE_DIR}/web")
  set(made "${CMAKE_BINARY_DIR}/page")

  # The two fonts cut down to the characters the game's texts use (most of a phone download otherwise).
  set(fonts "${made}/DejaVuSans.ttf" "${made}/DejaVuSans-Bold.ttf")
  file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/*" "${CMAKE_SOURCE_DIR}/src/*.cpp"
       "${CMAKE_SOURCE_DIR}/src/*.h")
  add_custom_command(OUTPUT ${fonts}
    COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/scripts/web-fonts" "${made}" "${CMAKE_SOURCE_DIR}"
    DEPENDS "${CMAKE_SOURCE_DIR}/scripts/web-fonts" ${text_sources}
    COMMENT "Cutting the fonts down to the game's characters")
  set(icons "${made}/icon-192.png" "${made}/icon-512.png" "${made}/icon-maskable-192.png"
      "${made}/icon-maskable-512.png" "${made}/screenshot-garage.png" "${made}/screenshot-race_hud_mid.png")
  add_custom_command(OUTPUT ${icons}
    COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/scripts/web-icons" "${made}" "${CMAKE_SOURCE_DIR}"
    DEPENDS "${CMAKE_SOURCE_DIR}/scripts/web-icons" "${CMAKE_SOURCE_DIR}/assets/cars/silvia_s15_vertex/body.svg"
            "${CMAKE_SOURCE_DIR}/docs/garage.png" "${CMAKE_SOURCE_DIR}/docs/race_hud_mid.png"
    COMMENT "Drawing the page icons from the game's art")
  add_custom_target(${target}_page_files DEPENDS ${fonts} ${icons})
  add_dependencies(${target} ${target}_page_files)

  # Each content file is named on the link line, in sorted order: the package then holds the same bytes
  # in the same order on any machine (a folder would be packed in the file system's listing order), and
  # adding or removing a file changes the link command, so the package is made again.
  set(dejavu "/usr/share/fonts/truetype/dejavu")
  file(GLOB_RECURSE content CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/data/*"
       "${CMAKE_SOURCE_DIR}/assets/*")
  list(FILTER content EXCLUDE REGEX "^assets/test/")
  list(SORT content)
  set(packing)
  set(content_paths)
  foreach(f ${content})
    list(APPEND packing "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/${f}@/game/${f}")
    list(APPEND content_paths "${CMAKE_SOURCE_DIR}/${f}")
  endforeach()
  foreach(f DejaVuSans.ttf DejaVuSans-Bold.ttf)
    list(APPEND packing "SHELL:--preload-file ${made}/${f}@${dejavu}/${f}")
  endforeach()

  set_target_properties(${target} PROPERTIES OUTPUT_NAME redline SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${page}"
    # The page's own files too: they are copied (and the worker's list made) after the link.
    LINK_DEPENDS "${content_paths};${fonts};${icons};${shell}/page.js;${shell}/index.html;${shell}/page.css;${shell}/manifest.webmanifest;${shell}/sw.js.in")
  target_link_options(${target} PRIVATE
    ${packing}
    -lGL -lidbfs.js
    "SHELL:-s ENVIRONMENT=web"
    "SHELL:-s ALLOW_MEMORY_GROWTH=1"
    "SHELL:-s INITIAL_MEMORY=67108864"
    "SHELL:-s MODULARIZE=0"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=[FS,ccall,UTF8ToString]"
    "SHELL:-s EXPORTED_FUNCTIONS=[_main,_malloc,_free]"
    "SHELL:--pre-js ${shell}/page.js")

  # The static page files, then the service worker listing every file with a version made from them.
  # The packer names its package with a random id at every link; the id is made from the package's
  # contents instead, so the same sources give the same redline.js.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DPAGE=${page} -P "${CMAKE_SOURCE_DIR}/cmake/web_package_id.cmake"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${shell}/index.html" "${shell}/page.css"
            "${shell}/manifest.webmanifest" ${icons} "${page}/"
    COMMAND ${CMAKE_COMMAND} -DPAGE=${page} -DTEMPLATE=${shell}/sw.js.in -P "${CMAKE_SOURCE_DIR}/cmake/web_service_worker.cmake"
    VERBATIM)
endfunction()
