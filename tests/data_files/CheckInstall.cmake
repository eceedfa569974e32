# Installs the build into an empty prefix and checks what lands there: the programs in bin/, the
# run-time data in share/velloquart/, the desktop integration files, and a program started from
# the prefix. Run as: cmake -DBUILD_DIR=... -DPREFIX=... -P CheckInstall.cmake
foreach(var BUILD_DIR PREFIX CTY_DAT)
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
    share/metainfo/velloquart.metainfo.xml
    share/man/man1/velloquart.1.gz
    share/man/man1/velloquart-cli.1.gz
    share/doc/velloquart/copyright
    share/doc/velloquart/changelog.gz)
foreach(file IN LISTS expected)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "${file} was not installed")
    endif()
endforeach()

# Everything the programs run with in the build tree is installed as well (templates: *.vqt).
file(GLOB_RECURSE runtime_files LIST_DIRECTORIES false RELATIVE ${BUILD_DIR}/bin
    ${BUILD_DIR}/bin/CountryData/* ${BUILD_DIR}/bin/Language/* ${BUILD_DIR}/bin/Labels/*.vqt
    ${BUILD_DIR}/bin/examples/*)
list(FILTER runtime_files EXCLUDE REGEX "(^|/)\\.keep$")
foreach(file IN LISTS runtime_files)
    if(NOT EXISTS ${PREFIX}/share/velloquart/${file})
        message(FATAL_ERROR "${file} of the build tree was not installed")
    endif()
endforeach()
file(GLOB_RECURSE stray LIST_DIRECTORIES false ${PREFIX}/share/velloquart/*.keep)
if(stray)
    message(FATAL_ERROR "placeholder files installed: ${stray}")
endif()

# Started from the prefix, away from the build tree.
# Both programs answer --version without a window (and without a display).
foreach(program velloquart-cli velloquart)
    run_checked("${program} --version"
        ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=QT_QPA_PLATFORM ${PREFIX}/bin/${program} --version)
    if(NOT RUN_OUTPUT MATCHES "^${program} [0-9]+\\.[0-9]+ build [0-9]+")
        message(FATAL_ERROR "unexpected version text: ${RUN_OUTPUT}")
    endif()
endforeach()
run_checked("velloquart --help" ${CMAKE_COMMAND} -E env --unset=DISPLAY ${PREFIX}/bin/velloquart --help)
if(NOT RUN_OUTPUT MATCHES "^Usage: velloquart \\[TEMPLATE \\[ADIF\\]\\]")
    message(FATAL_ERROR "unexpected usage text: ${RUN_OUTPUT}")
endif()

# The country file is Debian's, linked so that its updates reach the program.
set(cty_link ${PREFIX}/share/velloquart/CountryData/cty.dat)
file(REAL_PATH ${cty_link} cty_target)
file(REAL_PATH ${CTY_DAT} cty_system)
if(NOT IS_SYMLINK ${cty_link} OR NOT cty_target STREQUAL cty_system)
    message(FATAL_ERROR "CountryData/cty.dat is not a link to ${CTY_DAT}")
endif()

# Started from the prefix, the tool finds the installed country data and region list, loads them
# without a message box (shown on standard error as the program's path, ":" and the text), and
# gives a Moscow station its oblast.
function(run_from_prefix description)
    run_checked(${description}
        ${CMAKE_COMMAND} -E env VELLOQUART_DATA_DIR=${PREFIX}/data-folder ${ARGN})
    if(RUN_ERRORS MATCHES "velloquart-cli:")
        message(FATAL_ERROR "${description} reports:\n${RUN_ERRORS}")
    endif()
    set(RUN_OUTPUT "${RUN_OUTPUT}" PARENT_SCOPE)
endfunction()

run_from_prefix("velloquart-cli lookup" ${PREFIX}/bin/velloquart-cli lookup UA3ABC)
if(NOT RUN_OUTPUT MATCHES "\"State\": \"MA\"" OR NOT RUN_OUTPUT MATCHES "\"ADIFCode\": 54")
    message(FATAL_ERROR "unexpected lookup of UA3ABC:\n${RUN_OUTPUT}")
endif()
set(log ${PREFIX}/moscow.adi)
file(WRITE ${log} "Install check\n<EOH>\n<CALL:6>UA3ABC<QSO_DATE:8>20240315<TIME_ON:4>1200<EOR>\n")
run_from_prefix("velloquart-cli cards" ${PREFIX}/bin/velloquart-cli cards ${log})
if(NOT RUN_OUTPUT MATCHES "\"AREA\":\"170\"" OR NOT RUN_OUTPUT MATCHES "\"COUNTRY\":\"UA\"")
    message(FATAL_ERROR "unexpected card of UA3ABC:\n${RUN_OUTPUT}")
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
