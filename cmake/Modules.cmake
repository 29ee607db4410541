# brackwall_platform_sources(LIST FOLDER)
# Keeps in LIST only the files of this platform: a file under a `Desktop/` folder of FOLDER
# builds only natively, one under a `Web/` folder only for the browser.
function(brackwall_platform_sources list folder)
  if(EMSCRIPTEN)
    set(other Desktop)
  else()
    set(other Web)
  endif()
  set(kept "")
  foreach(file IN LISTS ${list})
    file(RELATIVE_PATH relative "${folder}" "${file}")
    if(NOT relative MATCHES "(^|/)${other}/")
      list(APPEND kept "${file}")
    endif()
  endforeach()
  set(${list} "${kept}" PARENT_SCOPE)
endfunction()

# brackwall_module(NAME DIRS dir... [DEPS target...])
# A static library of every .cpp under the given folders (header-only ones become interface
# libraries). Includes are written from the project root: #include "Engine/Core/GameObject.h".
#
# A module's headers are published through a folder of its own in the build tree that holds
# only links to the module's source folders, so a target sees the headers of the modules it
# links and no others: an include that runs up a layer or across to an unlinked module fails to
# compile.
function(brackwall_module name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(headers "${PROJECT_BINARY_DIR}/include/${name}")
  set(sources "")
  foreach(dir IN LISTS ARG_DIRS)
    get_filename_component(parent "${headers}/${dir}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    if(NOT EXISTS "${headers}/${dir}")
      file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${dir}" "${headers}/${dir}" SYMBOLIC)
    endif()
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
    brackwall_platform_sources(found "${PROJECT_SOURCE_DIR}/${dir}")
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${headers}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${headers}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
