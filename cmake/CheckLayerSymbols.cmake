# Fails when an object of a layer needs a symbol that only a higher layer's objects define: a call upward,
# which the include rules alone do not catch when a low header declares what a high layer defines. Serves
# the framework's layers and the engine's rooms.
# Run as: cmake -DNM=<nm> -DMANIFEST=<file> -P CheckLayerSymbols.cmake
# The manifest sets WHOLE (what is layered, "the framework"), KIND (what a layer is called there, "layer"),
# SOURCES (the source folder that holds the layers' folders, "framework"), LAYERS (lowest first) and
# OBJECTS_<layer>, the object files of each layer.
cmake_minimum_required(VERSION 3.25)
include(${MANIFEST})

# The lines nm prints for the objects; a line "<path>:" starts the symbols of the object at path (nm
# prints none for a single object).
function(list_symbols output)
    execute_process(COMMAND ${NM} --portability ${ARGN}
        OUTPUT_VARIABLE table
        ERROR_VARIABLE errors
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${NM} could not read the objects of ${WHOLE}: ${errors}")
    endif()
    string(REPLACE "\n" ";" lines "${table}")
    set(${output} "${lines}" PARENT_SCOPE)
endfunction()

# The source file an object was compiled from, as "<SOURCES>/<layer>/<file>".
function(source_of output object)
    string(REGEX REPLACE "^.*\\.dir/(\\./)?(.*)\\.o$" "${SOURCES}/\\2" source "${object}")
    set(${output} ${source} PARENT_SCOPE)
endfunction()

function(first_object output layer)
    list(GET OBJECTS_${layer} 0 first)
    source_of(source "${first}")
    set(${output} ${source} PARENT_SCOPE)
endfunction()

# Global symbols each layer defines: lowest_<symbol> holds the lowest layer that defines it and
# object_<symbol> one of that layer's objects that does.
set(index 0)
foreach(layer IN LISTS LAYERS)
    set(rank_${layer} ${index})
    math(EXPR index "${index} + 1")
    list_symbols(lines --defined-only --no-sort ${OBJECTS_${layer}})
    first_object(object ${layer})
    foreach(line IN LISTS lines)
        if(line MATCHES "^(.+\\.o):$")
            source_of(object "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^([^ ]+) [A-Zu] " AND NOT DEFINED lowest_${CMAKE_MATCH_1})
            set(lowest_${CMAKE_MATCH_1} ${layer})
            set(object_${CMAKE_MATCH_1} ${object})
        endif()
    endforeach()
endforeach()

# The symbols each layer needs, by name and by their names in the source (the same nm listing
# demangled, line for line).
set(failures "")
foreach(layer IN LISTS LAYERS)
    list_symbols(names --undefined-only --no-sort ${OBJECTS_${layer}})
    list_symbols(readable --undefined-only --no-sort --demangle ${OBJECTS_${layer}})
    list(LENGTH names count)
    list(LENGTH readable readable_count)
    if(NOT count EQUAL readable_count)
        message(FATAL_ERROR "nm listed ${count} names of ${KIND} ${layer}'s symbols but ${readable_count} demangled")
    endif()
    first_object(object ${layer})
    foreach(line readable_line IN ZIP_LISTS names readable)
        if(line MATCHES "^(.+\\.o):$")
            source_of(object "${CMAKE_MATCH_1}")
            continue()
        endif()
        if(NOT line MATCHES "^([^ ]+) [Uw]")
            continue()
        endif()
        set(symbol ${CMAKE_MATCH_1})
        if(NOT DEFINED lowest_${symbol})
            continue()
        endif()
        set(owner ${lowest_${symbol}})
        if(rank_${owner} GREATER rank_${layer})
            string(REGEX REPLACE " [Uw] *$" "" source_name "${readable_line}")
            string(APPEND failures "\n  ${object} (${KIND} ${layer}) uses ${source_name},\n"
                "    which only ${object_${symbol}} defines, in the higher ${KIND} ${owner}")
        endif()
    endforeach()
endforeach()

if(failures)
    message(FATAL_ERROR "The ${KIND}s of ${WHOLE} call upward; a ${KIND} may use only its own and lower "
        "${KIND}s' definitions:${failures}\nMove each definition down to the caller's ${KIND} (with its "
        "declaration), or move the caller up.")
endif()
