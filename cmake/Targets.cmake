# The options that all our own code is built with, and the functions that declare its targets.

add_library(corvel_options INTERFACE)
target_include_directories(corvel_options INTERFACE "${PROJECT_SOURCE_DIR}")
target_compile_options(corvel_options INTERFACE -Wall -Wextra -Werror -fstack-protector-strong)
if(WIN32)
    target_compile_definitions(corvel_options INTERFACE UNICODE _UNICODE _WIN32_WINNT=0x0A00)
    # A static runtime leaves Windows' own libraries as the only imports.
    target_link_options(corvel_options INTERFACE
        -static -fstack-protector-strong LINKER:--dynamicbase,--high-entropy-va,--nxcompat $<$<CONFIG:Release>:-s>)
endif()
if(CORVEL_CHECKED)
    target_compile_options(corvel_options INTERFACE -fsanitize=undefined -fsanitize-undefined-trap-on-error)
    target_compile_definitions(corvel_options INTERFACE _GLIBCXX_ASSERTIONS)
endif()

# Sets `variable` to every source file below the given folders.
function(corvel_collect_sources variable)
    list(TRANSFORM ARGN APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# corvel_add_library(<name> <folder>...): a static library of the sources below the folders.
function(corvel_add_library name)
    corvel_collect_sources(sources ${ARGN})
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC corvel_options)
endfunction()

# corvel_add_module(<name> <file name> <folder>...): a staged library that is loaded at run time.
function(corvel_add_module name file)
    corvel_collect_sources(sources ${ARGN})
    add_library(${name} MODULE ${sources})
    target_link_libraries(${name} PRIVATE corvel_options)
    # Only what is marked for export: a library without such a mark would otherwise export everything.
    target_link_options(${name} PRIVATE LINKER:--exclude-all-symbols)
    set_target_properties(${name} PROPERTIES
        PREFIX "" SUFFIX "" OUTPUT_NAME "${file}" LIBRARY_OUTPUT_DIRECTORY "${CORVEL_STAGE_DIR}")
endfunction()

# corvel_add_program(<name> <folder>...): a staged program that starts at wmain.
function(corvel_add_program name)
    corvel_collect_sources(sources ${ARGN})
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE corvel_options)
    target_link_options(${name} PRIVATE -municode)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CORVEL_STAGE_DIR}")
endfunction()
