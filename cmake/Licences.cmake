# The licences of the components the App ships, gathered at configure time from where Debian and
# the set-up script put them, into the App's resources (":/licences/index.json" and one text per
# component). A licence file that is missing stops the configuration with a message saying which
# one and how to get it: the list is never typed by hand.
#
# One entry per component: id | name | licence | files (separated by ",") | where the files come from.
# A Debian copyright file names the common licences it uses (in /usr/share/common-licenses, from the
# package base-files) instead of quoting them: those texts follow it.
set(_common /usr/share/common-licenses)
set(QUILLFEN_LICENCES
    "qt-base|Qt Base (Core, GUI, Network, D-Bus)|LGPL-3.0 or GPL-2.0|/usr/share/doc/libqt6core6/copyright,${_common}/LGPL-3,${_common}/GPL-3,${_common}/GPL-2|the Debian packages libqt6core6 and base-files"
    "qt-declarative|Qt QML, Quick and Quick Controls|LGPL-3.0 or GPL-2.0|/usr/share/doc/libqt6qml6/copyright,${_common}/LGPL-3,${_common}/GPL-3,${_common}/GPL-2|the Debian packages libqt6qml6 and base-files"
    "qcoro|QCoro|MIT|/usr/share/doc/libqcoro6core0/copyright|the Debian package libqcoro6core0"
    "qtkeychain|QtKeychain|BSD-2-Clause|/usr/share/doc/libqt6keychain1/copyright|the Debian package libqt6keychain1"
    "libsecret|libsecret|LGPL-2.1 or later|/usr/share/doc/libsecret-1-0/copyright,${_common}/LGPL-2.1|the Debian packages libsecret-1-0 and base-files"
    "nlohmann-json|JSON for Modern C++ (nlohmann/json)|MIT|/usr/share/doc/nlohmann-json3-dev/copyright|the Debian package nlohmann-json3-dev"
    "poppins|Poppins|SIL Open Font License 1.1|${PROJECT_SOURCE_DIR}/.cache/fonts/Poppins-OFL.txt|the font package that scripts/setup.sh fetches"
    "material-icons|Material Icons|Apache License 2.0|${PROJECT_SOURCE_DIR}/.cache/fonts/MaterialIcons-LICENSE.txt|the font package that scripts/setup.sh fetches"
)

# Writes one text per entry and index.json into `dir`; sets `files_var` to the files written.
function(quillfen_collect_licences dir entries files_var)
    set(_dir "${dir}")
    set(_files)
    set(_rows)
    set(_missing)
    foreach(_entry IN LISTS ${entries})
        string(REPLACE "|" ";" _parts "${_entry}")
        list(GET _parts 0 _id)
        list(GET _parts 1 _name)
        list(GET _parts 2 _licence)
        list(GET _parts 3 _paths)
        list(GET _parts 4 _source)
        string(REPLACE "," ";" _paths "${_paths}")
        set(_text "")
        foreach(_file IN LISTS _paths)
            if(NOT EXISTS "${_file}")
                string(APPEND _missing "\n  ${_name}: ${_file} (from ${_source})")
                continue()
            endif()
            # A changed licence file configures the build again.
            if(NOT CMAKE_SCRIPT_MODE_FILE)
                set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_file}")
            endif()
            file(READ "${_file}" _part)
            if(NOT _text STREQUAL "")
                string(APPEND _text "\n\n")
            endif()
            string(APPEND _text "${_part}")
        endforeach()
        # Written through a copy so that an unchanged text does not rebuild the resources.
        file(WRITE "${_dir}/${_id}.txt.in" "${_text}")
        configure_file("${_dir}/${_id}.txt.in" "${_dir}/${_id}.txt" COPYONLY)
        list(APPEND _files "${_dir}/${_id}.txt")
        list(APPEND _rows "  {\"id\": \"${_id}\", \"name\": \"${_name}\", \"licence\": \"${_licence}\"}")
    endforeach()
    if(_missing)
        message(FATAL_ERROR "The licence texts of these components are missing:${_missing}\n"
                            "Run bash scripts/setup.sh, which installs the packages and fetches the fonts with their licences.")
    endif()
    list(JOIN _rows ",\n" _body)
    file(CONFIGURE OUTPUT "${_dir}/index.json" CONTENT "[\n${_body}\n]\n" @ONLY)
    list(APPEND _files "${_dir}/index.json")
    set(${files_var} ${_files} PARENT_SCOPE)
endfunction()

function(quillfen_bundle_licences target)
    set(_dir ${CMAKE_CURRENT_BINARY_DIR}/licences)
    quillfen_collect_licences("${_dir}" QUILLFEN_LICENCES _files)
    qt_add_resources(${target} quillfen_licences PREFIX /licences BASE "${_dir}" FILES ${_files})
endfunction()
