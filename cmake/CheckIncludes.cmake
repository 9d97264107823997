# Refuses quoted includes that climb out of their folder: every source includes by folder
# ("shell/Go_Click.h") through the include folder of its layer (cmake/Layers.cmake), but a quoted
# include is looked up beside the including file first, so "../puzzle/ProgressFile.h" from
# battle/ would reach a layer battle does not stand on. An include with a ".." step or an
# absolute path is an error, named with its file and line.
#   cmake -DSOURCE_DIR=dir -DFOLDERS=engine,shell,... -DSTAMP=file -P CheckIncludes.cmake
cmake_minimum_required(VERSION 3.25)

string(REPLACE "," ";" folders "${FOLDERS}")
set(include_line "#[ \t]*include[ \t]*\"[^\"\n]*\"")
set(problems "")
foreach(folder IN LISTS folders)
    file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h"
         "${SOURCE_DIR}/${folder}/*.cpp")
    foreach(source IN LISTS sources)
        file(READ "${SOURCE_DIR}/${source}" text)
        string(REGEX MATCHALL "${include_line}" includes "${text}")
        foreach(include IN LISTS includes)
            string(REGEX REPLACE "^[^\"]*\"([^\"]*)\"$" "\\1" path "${include}")
            if(NOT path MATCHES "(^|/)\\.\\.(/|$)" AND NOT path MATCHES "^/")
                continue()
            endif()
            string(FIND "${text}" "${include}" at)
            string(SUBSTRING "${text}" 0 ${at} before)
            string(REGEX MATCHALL "\n" breaks "${before}")
            list(LENGTH breaks line)
            math(EXPR line "${line} + 1")
            string(APPEND problems "${source}:${line}: #include \"${path}\" climbs out of "
                   "${folder}/: include by folder, from a layer this one stands on\n")
        endforeach()
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "${problems}")
endif()
file(TOUCH "${STAMP}")
