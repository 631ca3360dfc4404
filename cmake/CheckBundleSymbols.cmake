# Fails unless the bundle's dynamic symbol table defines exactly the entry points the host looks up.
# Run as: cmake -DNM=<nm> -DBUNDLE=<module> -P CheckBundleSymbols.cmake
set(expected Ext_enumerate_UTF16 Ext_getmenustatus Ext_getversion Ext_init Ext_invoke Ext_terminate main)

execute_process(COMMAND ${NM} -D --defined-only ${BUNDLE}
    OUTPUT_VARIABLE table
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} could not read ${BUNDLE}: ${errors}")
endif()

# Each line is "<address> <type> <name>".
string(REGEX MATCHALL "[^\n]+" lines "${table}")
set(defined)
foreach(line IN LISTS lines)
    string(REGEX REPLACE "^.* " "" symbol "${line}")
    list(APPEND defined ${symbol})
endforeach()
list(SORT defined)

if(NOT defined STREQUAL expected)
    list(JOIN defined " " found)
    list(JOIN expected " " wanted)
    message(FATAL_ERROR "${BUNDLE} exports: ${found}\nexpected exactly: ${wanted}")
endif()
