# Embeds data files into a generated C++ source so the game runs with no data folder beside it.
# The generated function gf::EmbeddedFile(name) returns the file's bytes, or nullopt for an unknown name.
function(gloopfall_embed_files target)
  set(out ${CMAKE_BINARY_DIR}/generated/embedded_files.cpp)
  set(script ${CMAKE_SOURCE_DIR}/cmake/embed_files.cmake)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DBASE=${CMAKE_SOURCE_DIR}/data "-DFILES=${ARGN}" -P ${script}
    DEPENDS ${ARGN} ${script}
    COMMENT "Embedding data files")
  target_sources(${target} PRIVATE ${out})
endfunction()
