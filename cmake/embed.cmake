# Embeds data files into a generated C++ source so the game runs with no data folder beside it.
# The generated function gf::EmbeddedFile(name) returns the file's bytes, or nullopt for an unknown name.
function(gloopfall_embed_files target)
  set(out ${CMAKE_BINARY_DIR}/generated/embedded_files.cpp)
  set(script ${CMAKE_SOURCE_DIR}/cmake/embed_files.cmake)
  # A list passed whole would reach the shell split at its semicolons; the script splits on "|" instead.
  string(REPLACE ";" "|" file_list "${ARGN}")
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DBASE=${CMAKE_SOURCE_DIR}/data "-DFILES=${file_list}" -P ${script}
    DEPENDS ${ARGN} ${script}
    COMMENT "Embedding data files"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
