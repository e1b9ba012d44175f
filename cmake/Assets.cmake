# Copies the App's assets into the bundle folder next to the App library.
# Fonts are not kept in the repository: the set-up script fetches them once
# into .cache/fonts and the build bundles them from there.
function(quillfen_bundle_assets target)
    set(_src ${PROJECT_SOURCE_DIR}/app/assets)
    set(_dst ${QUILLFEN_BUNDLE_DIR}/assets)
    file(GLOB_RECURSE _files CONFIGURE_DEPENDS ${_src}/translations/*.json ${_src}/images/*)
    file(GLOB _fonts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/.cache/fonts/*.ttf)
    if(NOT _fonts)
        message(WARNING "Poppins fonts not found in .cache/fonts: run scripts/setup.sh; the app falls back to the system font")
    endif()
    set(_outputs)
    foreach(_f IN LISTS _files)
        file(RELATIVE_PATH _rel ${_src} ${_f})
        add_custom_command(OUTPUT ${_dst}/${_rel}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_f} ${_dst}/${_rel}
            DEPENDS ${_f} VERBATIM)
        list(APPEND _outputs ${_dst}/${_rel})
    endforeach()
    foreach(_f IN LISTS _fonts)
        get_filename_component(_name ${_f} NAME)
        add_custom_command(OUTPUT ${_dst}/fonts/${_name}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_f} ${_dst}/fonts/${_name}
            DEPENDS ${_f} VERBATIM)
        list(APPEND _outputs ${_dst}/fonts/${_name})
    endforeach()
    add_custom_target(${target}_assets ALL DEPENDS ${_outputs})
    add_dependencies(${target} ${target}_assets)
endfunction()
