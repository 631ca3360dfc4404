# Fails unless the bundle is laid out to start with few and cheap page faults: no region is made read-only
# again after relocation (that costs each start a protection change over pages in use), and, where the
# linker can place it so (READONLY_DYNAMIC), the dynamic section is not in a writable segment (the loader's
# first read of it would map relocated pages read-only, to be copied again when they are written).
# Run as: cmake -DREADELF=<readelf> -DBUNDLE=<module> -DREADONLY_DYNAMIC=<ON|OFF> -P CheckBundleLayout.cmake
execute_process(COMMAND ${READELF} -lW ${BUNDLE}
    OUTPUT_VARIABLE headers
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${READELF} could not read ${BUNDLE}: ${errors}")
endif()

set(faults)
if(headers MATCHES "GNU_RELRO")
    list(APPEND faults "it has a segment made read-only after relocation (GNU_RELRO)")
endif()
# A program header line: type, offset, address, physical address, file size, memory size, flags, alignment.
if(NOT headers MATCHES "\n *DYNAMIC +0x[0-9a-f]+ +0x[0-9a-f]+ +0x[0-9a-f]+ +0x[0-9a-f]+ +0x[0-9a-f]+ +([RWE ]+) +0x")
    list(APPEND faults "it has no dynamic segment")
elseif(READONLY_DYNAMIC AND CMAKE_MATCH_1 MATCHES "W")
    list(APPEND faults "its dynamic section is in a writable segment")
endif()
if(faults)
    list(JOIN faults "; " found)
    message(FATAL_ERROR "${BUNDLE}: ${found}")
endif()
