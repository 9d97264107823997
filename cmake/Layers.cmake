# The game's layers, each its own library (docs/architecture.md, "Layers").
#
# Every source includes headers by folder ("engine/Engine.h", "shell/PlayButton.h"). A layer does
# not see the source root: it sees an include folder of its own in the build tree that holds a
# link to its own folder and to the folders of the layers it stands on, and nothing else. An
# include of a folder the layer does not stand on is not found, and the build stops there.

define_property(TARGET PROPERTY QV_LAYER_FOLDERS
    BRIEF_DOCS "Source folders a layer's code may include"
    FULL_DOCS "The layer's own folders and those of every layer it stands on.")

# Gives `target` an include folder with links to `folders` and to every folder its layer
# dependencies see. A folder with a face (qv_layer_face) is seen whole by the target that names
# it in FOLDERS, and as its face by the layers above.
function(qv_layer_includes target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;DEPENDS")
    set(folders ${arg_FOLDERS})
    set(inherited "")
    foreach(dep IN LISTS arg_DEPENDS)
        get_target_property(seen ${dep} QV_LAYER_FOLDERS)
        list(APPEND inherited ${seen})
    endforeach()
    list(REMOVE_DUPLICATES inherited)
    list(REMOVE_ITEM inherited ${folders})
    set(view "${CMAKE_BINARY_DIR}/layers/${target}")
    file(REMOVE_RECURSE "${view}")
    file(MAKE_DIRECTORY "${view}")
    foreach(folder IN LISTS folders inherited)
        set(source "${CMAKE_SOURCE_DIR}/${folder}")
        get_property(face GLOBAL PROPERTY QV_FACE_${folder})
        if(face AND folder IN_LIST inherited)
            set(source "${face}")
        endif()
        get_filename_component(parent "${view}/${folder}" DIRECTORY)
        file(MAKE_DIRECTORY "${parent}")
        file(CREATE_LINK "${source}" "${view}/${folder}" SYMBOLIC)
    endforeach()
    list(APPEND folders ${inherited})
    set_target_properties(${target} PROPERTIES QV_LAYER_FOLDERS "${folders}")
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE "${view}")
    else()
        target_include_directories(${target} PUBLIC "${view}")
    endif()
endfunction()

# The headers of `folder` the layers above `target` may include: they see a folder of links to
# these alone, so an include of any other header of the folder is not found. `target` itself
# sees the whole folder, and so does a target that names the folder in its own FOLDERS (a front
# end); to the libraries that link `target` it hands on the face only.
function(qv_layer_face target folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "HEADERS")
    set(face "${CMAKE_BINARY_DIR}/faces/${folder}")
    file(REMOVE_RECURSE "${face}")
    file(MAKE_DIRECTORY "${face}")
    foreach(header IN LISTS arg_HEADERS)
        if(NOT EXISTS "${CMAKE_SOURCE_DIR}/${folder}/${header}")
            message(FATAL_ERROR "the face of ${folder}/ names ${header}, which is not there")
        endif()
        file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}/${header}" "${face}/${header}" SYMBOLIC)
    endforeach()
    set_property(GLOBAL PROPERTY QV_FACE_${folder} "${face}")
    set(view "${CMAKE_BINARY_DIR}/layers/${target}.face")
    file(REMOVE_RECURSE "${view}")
    file(MAKE_DIRECTORY "${view}")
    file(CREATE_LINK "${face}" "${view}/${folder}" SYMBOLIC)
    # The whole folder for the target's own sources, the face for everything that links it.
    set(own "${CMAKE_BINARY_DIR}/layers/${target}")
    get_target_property(shown ${target} INTERFACE_INCLUDE_DIRECTORIES)
    list(REMOVE_ITEM shown "${own}")
    list(APPEND shown "${view}")
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${shown}")
    # For the sources that see the whole folder even so (the engine's own tests).
    add_library(${target}_internals INTERFACE)
    target_link_libraries(${target}_internals INTERFACE ${target})
    target_include_directories(${target}_internals INTERFACE "${own}")
endfunction()

# The kind of library a layer is. The check build (QV_LAYER_CHECK, the `layers` preset) makes
# each one a shared library linked with --no-undefined, so a layer that calls what only a layer
# it does not stand on defines (a declaration written by hand) fails to link:
#   undefined reference to `puzzle::ProgressFile::read(...)'
# In the other builds every layer is a static library, and the game links them all at once.
if(QV_LAYER_CHECK)
    set(QV_LAYER_KIND SHARED)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
else()
    set(QV_LAYER_KIND STATIC)
endif()

# Makes `target` a library of the layer kind (above) from `sources`.
function(qv_layer_library target)
    add_library(${target} ${QV_LAYER_KIND} ${ARGN})
    if(QV_LAYER_CHECK)
        target_link_options(${target} PRIVATE -Wl,--no-undefined)
    endif()
endfunction()

# A layer made of the *.cpp of one source folder, on the given layers. A folder with no sources
# yet is an interface library, so the layers above can link it all the same; the glob notices
# the first source and the library becomes a real one.
function(qv_layer target folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "DEPENDS")
    # A layer's unused/ folder holds the classes registered for scenes that no shipped scene uses.
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp"
         "${CMAKE_SOURCE_DIR}/${folder}/unused/*.cpp")
    if(sources)
        qv_layer_library(${target} ${sources})
        target_link_libraries(${target} PUBLIC ${arg_DEPENDS})
    else()
        add_library(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE ${arg_DEPENDS})
    endif()
    qv_layer_includes(${target} FOLDERS ${folder} DEPENDS ${arg_DEPENDS})
endfunction()

# The build refuses quoted includes that climb out of a folder ("../puzzle/ProgressFile.h"), which
# the include folders above cannot stop: cmake/CheckIncludes.cmake looks at every header and
# source of the folders whenever one of them changes. The target is `qv_include_check`.
function(qv_include_check)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "FOLDERS")
    set(files "")
    foreach(folder IN LISTS arg_FOLDERS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.h"
             "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
        list(APPEND files ${found})
    endforeach()
    list(JOIN arg_FOLDERS "," folders)
    set(stamp "${CMAKE_BINARY_DIR}/include-check.stamp")
    add_custom_command(OUTPUT "${stamp}"
        COMMAND ${CMAKE_COMMAND} "-DSOURCE_DIR=${CMAKE_SOURCE_DIR}" "-DFOLDERS=${folders}"
                "-DSTAMP=${stamp}" -P "${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake"
        DEPENDS ${files} "${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake"
        COMMENT "Checking that no include climbs out of its folder"
        VERBATIM)
    add_custom_target(qv_include_check DEPENDS "${stamp}")
endfunction()
