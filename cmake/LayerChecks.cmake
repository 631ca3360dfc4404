# Checks that a body of code built in layers holds to them (the framework's layers, the engine's rooms):
# every header compiles alone in its own layer, and no layer's objects call what only a higher layer
# defines.
#
#   fx_check_layers(<test name> WHOLE <"the framework"> KIND <layer> SOURCES <folder under the project>
#                   TARGET_PREFIX <prefix of the layers' object libraries> LAYERS <lowest first...>
#                   LIBRARIES <what the layers' headers need...>)
#
# Each header is included first and alone by a translation unit of its own, compiled with only its own and
# the lower layers' headers in view: a header that misses an include, or includes upward, fails. Only for
# their diagnostics, and only in the clang check build: both compilers read the same standard library, so
# one build finds what is missing, and parsing the headers alone is not paid twice.
function(fx_check_layers test)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "WHOLE;KIND;SOURCES;TARGET_PREFIX" "LAYERS;LIBRARIES")
    set(lower_includes)
    set(manifest "set(WHOLE \"${arg_WHOLE}\")\nset(KIND ${arg_KIND})\nset(SOURCES ${arg_SOURCES})\nset(LAYERS)\n")
    foreach(layer ${arg_LAYERS})
        set(folder ${PROJECT_SOURCE_DIR}/${arg_SOURCES}/${layer})
        list(APPEND lower_includes ${folder})
        file(GLOB headers CONFIGURE_DEPENDS ${folder}/*.h)
        set(units)
        foreach(header ${headers})
            get_filename_component(name ${header} NAME_WE)
            set(unit ${CMAKE_CURRENT_BINARY_DIR}/${layer}/${name}.cpp)
            file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${name}.h\"\n")
            list(APPEND units ${unit})
        endforeach()
        if(units AND FX_TESTS_DIAGNOSTICS_ONLY)
            add_library(${arg_TARGET_PREFIX}headers_${layer} OBJECT ${units})
            target_include_directories(${arg_TARGET_PREFIX}headers_${layer} PRIVATE ${lower_includes})
            target_link_libraries(${arg_TARGET_PREFIX}headers_${layer} PRIVATE ${arg_LIBRARIES})
            set_target_properties(${arg_TARGET_PREFIX}headers_${layer} PROPERTIES
                                  CXX_COMPILER_LAUNCHER ${FX_DIAGNOSTICS_ONLY_LAUNCHER})
        endif()
        if(TARGET ${arg_TARGET_PREFIX}${layer})
            string(APPEND manifest "list(APPEND LAYERS ${layer})\n"
                "set(OBJECTS_${layer} \"$<TARGET_OBJECTS:${arg_TARGET_PREFIX}${layer}>\")\n")
        endif()
    endforeach()

    # The layers and their objects, lowest first, for the call check.
    set(layer_objects ${CMAKE_CURRENT_BINARY_DIR}/${test}.cmake)
    file(GENERATE OUTPUT ${layer_objects} CONTENT "${manifest}")
    add_test(NAME ${test}
        COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DMANIFEST=${layer_objects}
                -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayerSymbols.cmake)
endfunction()
