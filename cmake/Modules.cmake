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
