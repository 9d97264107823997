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
# dependencies see.
function(qv_layer_includes target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;DEPENDS")
    set(folders ${arg_FOLDERS})
    foreach(dep IN LISTS arg_DEPENDS)
        get_target_property(seen ${dep} QV_LAYER_FOLDERS)
        list(APPEND folders ${seen})
    endforeach()
    list(REMOVE_DUPLICATES folders)
    set(view "${CMAKE_BINARY_DIR}/layers/${target}")
    file(MAKE_DIRECTORY "${view}")
    foreach(folder IN LISTS folders)
        get_filename_component(parent "${view}/${folder}" DIRECTORY)
        file(MAKE_DIRECTORY "${parent}")
        file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${view}/${folder}" SYMBOLIC)
    endforeach()
    set_target_properties(${target} PROPERTIES QV_LAYER_FOLDERS "${folders}")
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE "${view}")
    else()
        target_include_directories(${target} PUBLIC "${view}")
    endif()
endfunction()

# A layer made of the *.cpp of one source folder, on the given layers. A folder with no sources
# yet is an interface library, so the layers above can link it all the same; the glob notices
# the first source and the library becomes a static one.
function(qv_layer target folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "DEPENDS")
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
    if(sources)
        add_library(${target} STATIC ${sources})
        target_link_libraries(${target} PUBLIC ${arg_DEPENDS})
    else()
        add_library(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE ${arg_DEPENDS})
    endif()
    qv_layer_includes(${target} FOLDERS ${folder} DEPENDS ${arg_DEPENDS})
endfunction()
