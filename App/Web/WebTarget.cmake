# The game for the browser (scripts/build-web): brackwall.js and brackwall.wasm, the assets and
# the fonts packed into brackwall.data, and our page, index.html, side by side in
# BRACKWALL_WEB_OUTPUT, ready to be served.
set(BRACKWALL_WEB_OUTPUT "${PROJECT_BINARY_DIR}" CACHE PATH "The folder of the web build's page and files")

add_executable(brackwall Web/WebMain.cpp)
target_link_libraries(brackwall PRIVATE brackwall_app)
set_target_properties(brackwall PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${BRACKWALL_WEB_OUTPUT}")

# The game's assets at /Assets (where the program looks for its own, as beside a native
# executable) and the fonts, made small (Web/WebPack.cmake).
include(Web/WebPack.cmake)
add_dependencies(brackwall brackwall_pack)

target_link_options(brackwall PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=0
  ${web_pack_options})
set_property(TARGET brackwall APPEND PROPERTY LINK_DEPENDS ${web_pack_files}
  "${PROJECT_SOURCE_DIR}/Engine/Storage/Web/DataFolder.js")

set_property(TARGET brackwall APPEND PROPERTY LINK_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/Web/index.html")
add_custom_command(TARGET brackwall POST_BUILD
  COMMAND "${CMAKE_COMMAND}" -DPAGE="${CMAKE_CURRENT_SOURCE_DIR}/Web/index.html" -DOUTPUT="${BRACKWALL_WEB_OUTPUT}"
          -P "${CMAKE_CURRENT_SOURCE_DIR}/Web/Page.cmake")
