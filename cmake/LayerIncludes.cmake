# fx_check_layer_includes(<target> WHOLE <"the engine"> KIND <room> TOP <folder of the layers' folders>
#                         LAYERS <lowest first...>)
# A target, run before any layer compiles, that refuses an include pointing to a higher layer with a message
# naming the source, the header and both layers. Each layer's object library depends on it.
function(fx_check_layer_includes target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "WHOLE;KIND;TOP" "LAYERS")
    set(sources)
    foreach(layer ${arg_LAYERS})
        file(GLOB layer_sources CONFIGURE_DEPENDS ${arg_TOP}/${layer}/*.h ${arg_TOP}/${layer}/*.cpp)
        list(APPEND sources ${layer_sources})
    endforeach()
    string(JOIN "|" layers ${arg_LAYERS})
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.stamp)
    set(script ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake)
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} "-DWHOLE=${arg_WHOLE}" -DKIND=${arg_KIND} -DTOP=${arg_TOP} "-DLAYERS=${layers}"
                -DSTAMP=${stamp} -P ${script}
        DEPENDS ${sources} ${script}
        COMMENT "Checking that the ${arg_KIND}s of ${arg_WHOLE} include only their own and lower ${arg_KIND}s' headers"
        VERBATIM)
    add_custom_target(${target} DEPENDS ${stamp})
endfunction()
