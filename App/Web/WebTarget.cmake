# The game for the browser (scripts/build-web): brackwall.js and brackwall.wasm, the assets and
# the fonts packed into brackwall.data, and our page, index.html, side by side in
# BRACKWALL_WEB_OUTPUT, ready to be served.
set(BRACKWALL_WEB_OUTPUT "${PROJECT_BINARY_DIR}" CACHE PATH "The folder of the web build's page and files")

add_executable(brackwall Web/WebMain.cpp)
target_link_libraries(brackwall PRIVATE brackwall_app)
set_target_properties(brackwall PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${BRACKWALL_WEB_OUTPUT}")

# The game's assets at /assets; the fonts the renderer draws with at the paths it reads them from
# (the bold faces it looks for first).
set(web_fonts /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf)
set(web_packed "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/Assets@/assets")
foreach(font IN LISTS web_fonts)
  list(APPEND web_packed "SHELL:--preload-file ${font}@${font}")
endforeach()
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Assets/*")

target_link_options(brackwall PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=0
  ${web_packed})
set_property(TARGET brackwall APPEND PROPERTY LINK_DEPENDS ${web_assets} ${web_fonts}
  "${PROJECT_SOURCE_DIR}/Engine/Storage/Web/DataFolder.js")

set_property(TARGET brackwall APPEND PROPERTY LINK_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/Web/index.html")
add_custom_command(TARGET brackwall POST_BUILD
  COMMAND "${CMAKE_COMMAND}" -DPAGE="${CMAKE_CURRENT_SOURCE_DIR}/Web/index.html" -DOUTPUT="${BRACKWALL_WEB_OUTPUT}"
          -P "${CMAKE_CURRENT_SOURCE_DIR}/Web/Page.cmake")
