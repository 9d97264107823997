# Runs the game headless on a fixed script and checks that its log is byte for byte the committed
# one, so that every architecture we build plays the same game.
#   cmake -DQUARVELIN=exe [-DEMULATOR=runner;args] -DSOURCE_DIR=dir -DWORK_DIR=dir -DEXPECTED=file
#         -P CheckHeadlessLog.cmake -- game flags...
# The game runs in SOURCE_DIR with the flags as given (relative paths stay relative, so that no
# line can differ by where the checkout is), with an empty data folder and its log in WORK_DIR.
cmake_minimum_required(VERSION 3.25)

foreach(var QUARVELIN SOURCE_DIR WORK_DIR EXPECTED)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "CheckHeadlessLog.cmake needs -D${var}=...")
    endif()
endforeach()

set(flags)
set(after_dashes FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
    if(after_dashes)
        list(APPEND flags "${CMAKE_ARGV${i}}")
    elseif(CMAKE_ARGV${i} STREQUAL "--")
        set(after_dashes TRUE)
    endif()
endforeach()

# A fresh data folder each run: a save left by an earlier run would change what the game logs.
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/data")
set(log "${WORK_DIR}/headless.log")

execute_process(
    COMMAND ${EMULATOR} "${QUARVELIN}" ${flags} --data-dir "${WORK_DIR}/data" --log "${log}"
    WORKING_DIRECTORY "${SOURCE_DIR}"
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "quarvelin ${flags} ended with ${status}")
endif()
if(NOT EXISTS "${EXPECTED}")
    message(FATAL_ERROR "There is no expected log ${EXPECTED}; the run wrote ${log}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${EXPECTED}" "${log}"
                RESULT_VARIABLE different)
if(different)
    find_program(DIFF diff)
    if(DIFF)
        execute_process(COMMAND "${DIFF}" -u "${EXPECTED}" "${log}")
    else()
        file(READ "${log}" got)
        message("The run logged:\n${got}")
    endif()
    message(FATAL_ERROR "The log ${log} differs from ${EXPECTED}")
endif()
