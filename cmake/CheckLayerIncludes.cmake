# Fails when a source of a layer includes a header that lives in a higher layer, naming the source, the
# header and both layers. The compiler would refuse it too (a layer sees only its own and lower layers'
# headers), but only as a header it cannot find. Serves the framework's layers and the engine's rooms.
# Run as: cmake -DWHOLE=<"the engine"> -DKIND=<room> -DTOP=<folder of the layers' folders>
#               -DLAYERS=<lowest first, separated by |> -DSTAMP=<file written when the check passes>
#               -P CheckLayerIncludes.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" LAYERS "${LAYERS}")
file(RELATIVE_PATH shown_top ${CMAKE_CURRENT_LIST_DIR}/.. ${TOP})

# layer_<header> is the layer whose folder holds the header; rank_<layer> its place, lowest first.
set(index 0)
foreach(layer IN LISTS LAYERS)
    set(rank_${layer} ${index})
    math(EXPR index "${index} + 1")
    file(GLOB headers RELATIVE ${TOP}/${layer} ${TOP}/${layer}/*.h)
    foreach(header IN LISTS headers)
        set(layer_${header} ${layer})
    endforeach()
endforeach()

set(failures "")
foreach(layer IN LISTS LAYERS)
    file(GLOB sources RELATIVE ${TOP}/${layer} ${TOP}/${layer}/*.h ${TOP}/${layer}/*.cpp)
    foreach(source IN LISTS sources)
        file(STRINGS ${TOP}/${layer}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" header "${line}")
            if(DEFINED layer_${header} AND rank_${layer_${header}} GREATER rank_${layer})
                string(APPEND failures "\n  ${shown_top}/${layer}/${source} (${KIND} ${layer}) includes ${header},\n"
                    "    which is ${shown_top}/${layer_${header}}/${header}, in the higher ${KIND} ${layer_${header}}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(failures)
    message(FATAL_ERROR "The ${KIND}s of ${WHOLE} include upward; a ${KIND} may include only its own and "
        "lower ${KIND}s' headers:${failures}\nMove what the source needs down to its ${KIND}, or move the "
        "source up.")
endif()
file(TOUCH ${STAMP})
