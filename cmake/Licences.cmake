# The licences of the components the app ships, for its licences page (":/licences/licences.json").
#
# The list follows the build, so that a new dependency cannot be left out:
#   - every library that the shipped programs link (the host and the App library, through the
#     whole link graph: Qt modules, QCoro, QtKeychain, nlohmann/json, ...), and
#   - every QML module that the App's QML files import, as Qt's import scanner finds them,
# are traced to the Debian package that installed them; the components are those packages'
# source packages, with the package's copyright file (and the common licence texts it refers to)
# as their text. What the build cannot see is listed here by hand: the fonts bundled with the app
# and what a linked library opens at run time.
#
# Extra entries: id | name | licence | files (separated by ",") | where the files come from.
set(_common /usr/share/common-licenses)
set(QUILLFEN_LICENCE_EXTRAS
    "libsecret|libsecret (opened by QtKeychain at run time)|LGPL-2.1 or later|/usr/share/doc/libsecret-1-0/copyright,${_common}/LGPL-2.1|the Debian packages libsecret-1-0 and base-files"
    "poppins|Poppins|SIL Open Font License 1.1|${PROJECT_SOURCE_DIR}/.cache/fonts/Poppins-OFL.txt|the font package that scripts/setup.sh fetches"
    "material-icons|Material Icons|Apache License 2.0|${PROJECT_SOURCE_DIR}/.cache/fonts/MaterialIcons-LICENSE.txt|the font package that scripts/setup.sh fetches"
)
# The programs that ship; their link graphs are walked once every target is defined.
set(QUILLFEN_SHIPPED_TARGETS Quillfen App)

set(QUILLFEN_LICENCE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/collect_licences.cmake)

# The file behind an imported target: its library, or for a header-only one the package
# configuration file that defined it (found through <Package>_DIR). Empty for targets that stand
# for no file (Threads::Threads and the like).
function(_quillfen_imported_file target out)
    set(_file "")
    get_target_property(_type ${target} TYPE)
    if(NOT _type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(_configs ${target} IMPORTED_CONFIGURATIONS)
        if(_configs)
            foreach(_config IN LISTS _configs)
                get_target_property(_file ${target} IMPORTED_LOCATION_${_config})
                if(_file)
                    break()
                endif()
            endforeach()
        endif()
        if(NOT _file)
            get_target_property(_file ${target} IMPORTED_LOCATION)
        endif()
    else()
        get_target_property(_includes ${target} INTERFACE_INCLUDE_DIRECTORIES)
        if(_includes AND target MATCHES "^([^:]+)::(.+)$")
            foreach(_var ${CMAKE_MATCH_1}${CMAKE_MATCH_2}_DIR ${CMAKE_MATCH_1}_DIR)
                if(${_var})
                    file(GLOB _config "${${_var}}/*Config.cmake" "${${_var}}/*-config.cmake")
                    list(SORT _config)
                    list(GET _config 0 _file)
                    break()
                endif()
            endforeach()
        endif()
    endif()
    if(NOT _file)
        set(_file "")
    endif()
    set(${out} "${_file}" PARENT_SCOPE)
endfunction()

# Writes "part|file" (part empty for a target without a library) for every imported target that the given targets link, directly or through
# other targets, into `file`.
function(quillfen_write_linked_files file)
    set(_todo ${ARGN})
    set(_seen)
    set(_rows)
    while(_todo)
        list(POP_FRONT _todo _target)
        # Only the target named in $<LINK_ONLY:...> (a private dependency of a static library).
        if(_target MATCHES "^\\$<LINK_ONLY:([^$<>]+)>$")
            set(_target ${CMAKE_MATCH_1})
        endif()
        if(_target IN_LIST _seen OR NOT TARGET ${_target})
            continue()
        endif()
        list(APPEND _seen ${_target})
        get_target_property(_aliased ${_target} ALIASED_TARGET)
        if(_aliased)
            list(APPEND _todo ${_aliased})
            continue()
        endif()
        get_target_property(_imported ${_target} IMPORTED)
        if(_imported)
            _quillfen_imported_file(${_target} _file)
            if(_file)
                # A library is named by its target; a header-only or configuration-only target
                # counts for its package only.
                get_target_property(_type ${_target} TYPE)
                set(_part "")
                if(NOT _type STREQUAL "INTERFACE_LIBRARY")
                    string(REGEX REPLACE "^.*::" "" _part "${_target}")
                endif()
                list(APPEND _rows "${_part}|${_file}")
            endif()
            get_target_property(_deps ${_target} INTERFACE_LINK_LIBRARIES)
        else()
            get_target_property(_direct ${_target} LINK_LIBRARIES)
            get_target_property(_interface ${_target} INTERFACE_LINK_LIBRARIES)
            set(_deps)
            foreach(_list _direct _interface)
                if(${_list})
                    list(APPEND _deps ${${_list}})
                endif()
            endforeach()
        endif()
        if(_deps)
            list(APPEND _todo ${_deps})
        endif()
    endwhile()
    list(SORT _rows)
    list(JOIN _rows "\n" _text)
    file(CONFIGURE OUTPUT "${file}" CONTENT "${_text}\n" @ONLY)
endfunction()

function(_quillfen_write_licence_inputs dir)
    quillfen_write_linked_files("${dir}/linked.txt" ${QUILLFEN_SHIPPED_TARGETS})
endfunction()

# Adds ":/licences/licences.json" to `target`, written at build time from what the build links and
# from what the target's QML files (under `qml_root`) import.
function(quillfen_bundle_licences target qml_root)
    set(_dir ${CMAKE_CURRENT_BINARY_DIR}/licences)
    file(MAKE_DIRECTORY "${_dir}")
    list(JOIN QUILLFEN_LICENCE_EXTRAS "\n" _extras)
    file(CONFIGURE OUTPUT "${_dir}/extras.txt" CONTENT "${_extras}\n" @ONLY)
    # The link graph is complete only once every directory has been read.
    # (Written through EVAL: a deferred call reads its arguments' variables only when it runs.)
    cmake_language(EVAL CODE
        "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _quillfen_write_licence_inputs [[${_dir}]])")

    if(TARGET Qt6::qmlimportscanner)
        set(_scanner $<TARGET_FILE:Qt6::qmlimportscanner>)
    else()
        set(_scanner ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS}/qmlimportscanner)
    endif()
    file(GLOB_RECURSE _qml CONFIGURE_DEPENDS ${qml_root}/*.qml)
    # A changed licence file of an extra entry gathers the list again.
    set(_extra_files)
    foreach(_entry IN LISTS QUILLFEN_LICENCE_EXTRAS)
        string(REPLACE "|" ";" _parts "${_entry}")
        list(GET _parts 3 _paths)
        string(REPLACE "," ";" _paths "${_paths}")
        foreach(_path IN LISTS _paths)
            if(EXISTS "${_path}")
                list(APPEND _extra_files "${_path}")
            endif()
        endforeach()
    endforeach()
    add_custom_command(OUTPUT ${_dir}/licences.json
        COMMAND ${CMAKE_COMMAND}
            -DLINKED=${_dir}/linked.txt
            -DEXTRAS=${_dir}/extras.txt
            -DQML_ROOT=${qml_root}
            -DQML_IMPORT_PATH=${QT6_INSTALL_PREFIX}/${QT6_INSTALL_QML}
            -DSCANNER=${_scanner}
            -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
            -DBINARY_DIR=${PROJECT_BINARY_DIR}
            -DOUTPUT=${_dir}/licences.json
            -P ${QUILLFEN_LICENCE_SCRIPT}
        DEPENDS ${_qml} ${_extra_files} ${_dir}/linked.txt ${_dir}/extras.txt ${QUILLFEN_LICENCE_SCRIPT}
        COMMENT "Gathering the licences of what App links and imports"
        VERBATIM)
    set_source_files_properties(${_dir}/licences.json PROPERTIES GENERATED TRUE)
    qt_add_resources(${target} quillfen_licences PREFIX /licences BASE "${_dir}" FILES ${_dir}/licences.json)
endfunction()
