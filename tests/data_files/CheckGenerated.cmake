# Regenerates the committed district file and region list into a scratch folder and compares: a
# hand edit of the data, or a change of the generator that was not run, fails here.
# Run as: cmake -DPYTHON=... -DSOURCE_DIR=... -DSCRATCH=... -DTABLE=... -P CheckGenerated.cmake
if(NOT EXISTS ${TABLE})
    message("SKIP: the ADIF subdivision table is not on this machine")
    return()
endif()
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/CountryData)
execute_process(
    COMMAND ${PYTHON} ${SOURCE_DIR}/scripts/gen-russian-districts.py
            --subdivisions ${TABLE} --out-dir ${SCRATCH}
    RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gen-russian-districts.py failed: ${err}")
endif()
foreach(file CountryData/country_district.dat oblast.dat)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                            ${SOURCE_DIR}/data/${file} ${SCRATCH}/${file}
                    RESULT_VARIABLE differs)
    if(differs)
        message(FATAL_ERROR "data/${file} differs from what scripts/gen-russian-districts.py writes")
    endif()
endforeach()
