# Shared build rules for the deliverable libraries.

set(LODVANE_DELIVERABLES "" CACHE INTERNAL "deliverable libraries")

# On two cores most of the build's time went to g++ parsing the same Qt and standard library
# headers again for each of some 600 sources (100,000 to 180,000 lines each). The headers
# nearly every library source includes are compiled once into a precompiled header that
# the libraries and programs reuse. Loading one costs seconds of system time on a build
# machine (it is large and touched whole), so it holds only those, and the test programs,
# whose time goes to GoogleTest's templates rather than to parsing, measured no faster with
# one and do without. The project's own headers stay out, so that changing one rebuilds
# only what includes it.
option(LODVANE_PCH "Precompile the Qt and standard library headers most sources include" ON)
set(LODVANE_PCH_HEADERS <algorithm> <functional> <memory> <optional> <vector> <QString>
    <QStringList> <QVariant> <QDateTime> <QHash> <QPointer> <QWidget> <QSqlQuery>)

# A target whose only job is to compile HEADERS once into a precompiled header for others
# to reuse. g++ uses a precompiled header only where every macro it was made with is
# defined alike, so this target has no definitions beyond those of LIBRARIES, and no moc.
function(lodvane_precompiled_header_target name)
    cmake_parse_arguments(ARG "" "" "HEADERS;LIBRARIES" ${ARGN})
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Compiled for its precompiled header only.\n")
    add_library(${name} OBJECT ${source})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
    lodvane_warnings(${name})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

# Every library and program but the test programs reuses lodvane_pch.
function(lodvane_precompiled_headers target)
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(NOT LODVANE_PCH OR target STREQUAL "lodvane_test_support"
       OR "lodvane_test_support" IN_LIST libraries)
        return()
    endif()
    target_precompile_headers(${target} REUSE_FROM lodvane_pch)
endfunction()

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
    lodvane_precompiled_headers(${name})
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
    lodvane_precompiled_headers(${target})
endfunction()
