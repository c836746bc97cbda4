# varkelo_embed_dictionary(TARGET LISTS_DIR)
#
# Checks the four word lists of LISTS_DIR with varkelo-pack, writes their
# dictionary image and builds it into TARGET as read-only data, readable
# through core/BuiltInDictionary.h. Every executable that carries a
# dictionary gets it this way; all targets that embed the same lists share
# one image.
function(varkelo_embed_dictionary target lists_dir)
    string(MD5 key "${lists_dir}")
    string(SUBSTRING "${key}" 0 12 key)
    set(image "${CMAKE_BINARY_DIR}/dictionary-images/${key}.vkd")
    if(image MATCHES "[\"\\\\]")
        message(FATAL_ERROR "The build folder's path holds a quote or a backslash: ${image}")
    endif()
    set(image_target "varkelo_dictionary_image_${key}")
    if(NOT TARGET ${image_target})
        file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/dictionary-images")
        set(lists eword pmean pword emean)
        list(TRANSFORM lists PREPEND "${lists_dir}/")
        add_custom_command(
            OUTPUT "${image}"
            COMMAND varkelo-pack "${lists_dir}" -o "${image}"
            DEPENDS varkelo-pack ${lists}
            COMMENT "Checking the word lists of ${lists_dir} and writing their dictionary image"
            VERBATIM)
        add_custom_target(${image_target} DEPENDS "${image}")
    endif()
    set(IMAGE "${image}")
    if(VARKELO_DICTIONARY_AS_RESOURCE)
        # A resource, read by FindResource: MSVC has no assembler to include it with.
        set(source "${CMAKE_CURRENT_BINARY_DIR}/${target}-dictionary.rc")
        file(CONFIGURE OUTPUT "${source}" CONTENT "VARKELO_DICTIONARY RCDATA \"@IMAGE@\"\n" @ONLY)
    else()
        set(source "${CMAKE_CURRENT_BINARY_DIR}/${target}-dictionary.cpp")
        configure_file("${PROJECT_SOURCE_DIR}/cmake/EmbeddedDictionary.cpp.in" "${source}" @ONLY)
    endif()
    set_source_files_properties("${source}" PROPERTIES OBJECT_DEPENDS "${image}")
    target_sources(${target} PRIVATE "${source}")
    add_dependencies(${target} ${image_target})
endfunction()
