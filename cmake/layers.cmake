# Each layer publishes its headers through its own include root, holding a single link named after the
# layer (build/include/<layer>/<layer> -> <source>/<layer>). A layer sees only the roots of the layers it
# links, so `#include "game/..."` from engine/ does not compile: the dependency rule is enforced by the build.
function(gloopfall_layer_include_root layer out_var)
  set(root ${CMAKE_BINARY_DIR}/include/${layer})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${layer})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${layer} ${root}/${layer} SYMBOLIC)
  endif()
  set(${out_var} ${root} PARENT_SCOPE)
endfunction()

# A static library made of every .cpp under the layer's folder, but for the sources whose path matches
# GLOOPFALL_LEFT_OUT (a regular expression; unset: none), which a build without them leaves out entirely.
function(gloopfall_layer_library layer)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${layer}/*.cpp)
  if(GLOOPFALL_LEFT_OUT)
    list(FILTER sources EXCLUDE REGEX "${GLOOPFALL_LEFT_OUT}")
  endif()
  add_library(gloopfall_${layer} STATIC ${sources} ${ARGN})
  gloopfall_layer_include_root(${layer} root)
  target_include_directories(gloopfall_${layer} PUBLIC ${root})
  gloopfall_warnings(gloopfall_${layer})
endfunction()
