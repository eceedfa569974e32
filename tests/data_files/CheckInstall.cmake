# Installs the build into an empty prefix and checks what lands there: the programs in bin/, the
# run-time data in share/velloquart/, the desktop integration files, and a program started from
# the prefix. Run as: cmake -DBUILD_DIR=... -DPREFIX=... -P CheckInstall.cmake
foreach(var BUILD_DIR PREFIX)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "${var} is not set")
    endif()
endforeach()

function(run_checked description)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${description} failed (${rc}):\n${out}${err}")
    endif()
    set(RUN_OUTPUT "${out}" PARENT_SCOPE)
    set(RUN_ERRORS "${err}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${PREFIX})
run_checked("cmake --install" ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX})

set(expected
    bin/velloquart
    bin/velloquart-cli
    share/velloquart/oblast.dat
    share/velloquart/CountryData/cty.dat
    share/velloquart/CountryData/country_district.dat
    share/velloquart/CountryData/country_user.dat
    share/velloquart/CountryData/country_addon_data.dat
    share/applications/velloquart.desktop
    share/icons/hicolor/scalable/apps/velloquart.svg
    share/icons/hicolor/scalable/mimetypes/application-x-velloquart-template.svg
    share/mime/packages/velloquart.xml
    share/man/man1/velloquart-cli.1)
foreach(file IN LISTS expected)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "${file} was not installed")
    endif()
endforeach()

# Started from the prefix, away from the build tree.
run_checked("velloquart-cli --version" ${PREFIX}/bin/velloquart-cli --version)
if(NOT RUN_OUTPUT MATCHES "^velloquart-cli [0-9]+\\.[0-9]+ build [0-9]+")
    message(FATAL_ERROR "unexpected version text: ${RUN_OUTPUT}")
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
    run_checked("desktop-file-validate" ${DESKTOP_FILE_VALIDATE}
        ${PREFIX}/share/applications/velloquart.desktop)
    if(NOT RUN_OUTPUT STREQUAL "" OR NOT RUN_ERRORS STREQUAL "")
        message(FATAL_ERROR "desktop-file-validate complains:\n${RUN_OUTPUT}${RUN_ERRORS}")
    endif()
endif()

# The MIME database built from the installed package must give .vqt files our type.
find_program(UPDATE_MIME_DATABASE update-mime-database)
if(UPDATE_MIME_DATABASE)
    run_checked("update-mime-database" ${UPDATE_MIME_DATABASE} ${PREFIX}/share/mime)
    file(READ ${PREFIX}/share/mime/globs2 globs)
    if(NOT globs MATCHES "application/x-velloquart-template:\\*\\.vqt")
        message(FATAL_ERROR "no glob for .vqt in the MIME database:\n${globs}")
    endif()
endif()
