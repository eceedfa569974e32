# vq_install_gzipped(SOURCE NAME DESTINATION): installs SOURCE compressed as DESTINATION/NAME, the
# way Debian keeps manual pages and changelogs (gzip -9n: no name or time stamp, reproducible).
find_program(VQ_GZIP gzip REQUIRED)
add_custom_target(vq_gzipped_docs ALL)
function(vq_install_gzipped source name destination)
    set(output ${CMAKE_BINARY_DIR}/gzipped/${destination}/${name})
    cmake_path(GET output PARENT_PATH folder)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${VQ_GZIP} -9nc ${source} > ${output}
        DEPENDS ${source}
        VERBATIM)
    string(MAKE_C_IDENTIFIER "vq_gzip_${destination}_${name}" target)
    add_custom_target(${target} DEPENDS ${output})
    add_dependencies(vq_gzipped_docs ${target})
    install(FILES ${output} DESTINATION ${destination})
endfunction()
