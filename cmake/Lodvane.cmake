# Shared build rules for the deliverable libraries.

set(LODVANE_DELIVERABLES "" CACHE INTERNAL "deliverable libraries")

function(lodvane_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(LODVANE_WERROR)
        # g++ 12 at -O2 reports uninitialised QString storage inside std::variant copies
        # that cannot happen; it stays a warning so that optimised builds still pass.
        target_compile_options(${target} PRIVATE -Werror -Wno-error=maybe-uninitialized)
    endif()
endfunction()

# A deliverable folder is one static library made of every source in the folder and
# its sub-folders (main.cpp excepted). Windows register themselves by class name at
# static-initialisation time, so the program and the tests link the whole archive.
function(lodvane_library name)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
        ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC lodvane_runtime lodvane_globals ${ARG_DEPENDS})
    lodvane_warnings(${name})
    set(LODVANE_DELIVERABLES ${LODVANE_DELIVERABLES} ${name} CACHE INTERNAL "deliverable libraries")
endfunction()

# Windows and data objects register themselves by name at static-initialisation time,
# so every object of a deliverable goes into the program, referenced or not.
function(lodvane_link_deliverables target)
    foreach(lib ${LODVANE_DELIVERABLES})
        target_sources(${target} PRIVATE $<TARGET_OBJECTS:${lib}>)
        target_link_libraries(${target} PRIVATE ${lib})
    endforeach()
    target_link_libraries(${target} PRIVATE lodvane_runtime)
    lodvane_warnings(${target})
endfunction()
