# Warnings and sanitizers shared by every target of the project.
add_compile_options(-Wall -Wextra)

if(VELLOQUART_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

if(VELLOQUART_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "VELLOQUART_FUZZ needs clang (CC=clang-14 CXX=clang++-14)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# libqpdf's JSON.hh holds a vector of its own still incomplete class, which clang refuses in C++20 mode
# (constexpr vector destructor). Sources that include libqpdf's headers are compiled as C++17 by clang.
function(vq_compile_with_qpdf_headers target source)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -std=c++17)
    endif()
endfunction()
