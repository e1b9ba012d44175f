# Run with cmake -P: the licences list follows what the build links and what the QML imports. A
# library added to the link, or a QML module added to an import, brings its component into the
# list; without them it is not there.
#   COLLECT_SCRIPT  cmake/collect_licences.cmake
#   SCANNER, QML_IMPORT_PATH  Qt's QML import scanner and the installed QML modules
#   LINKED_LIBRARY  a library file that the build links (QtKeychain's)
#   WORK_DIR        a scratch folder
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/qml")
file(WRITE "${WORK_DIR}/extras.txt" "")

# Gathers the list for `linked` (file contents) and a QML file that imports `imports`; sets `ids`.
function(gather linked imports ids)
    file(WRITE "${WORK_DIR}/linked.txt" "${linked}")
    set(_qml "")
    foreach(_import IN LISTS imports)
        string(APPEND _qml "import ${_import}\n")
    endforeach()
    string(APPEND _qml "Item {}\n")
    file(WRITE "${WORK_DIR}/qml/Main.qml" "${_qml}")
    execute_process(COMMAND ${CMAKE_COMMAND} -DLINKED=${WORK_DIR}/linked.txt -DEXTRAS=${WORK_DIR}/extras.txt
                            -DQML_ROOT=${WORK_DIR}/qml -DQML_IMPORT_PATH=${QML_IMPORT_PATH} -DSCANNER=${SCANNER}
                            -DSOURCE_DIR=${WORK_DIR}/none -DBINARY_DIR=${WORK_DIR}/none
                            -DOUTPUT=${WORK_DIR}/licences.json -P ${COLLECT_SCRIPT}
                    RESULT_VARIABLE _rc ERROR_VARIABLE _err)
    if(NOT _rc EQUAL 0)
        message(FATAL_ERROR "gathering failed: ${_err}")
    endif()
    file(READ "${WORK_DIR}/licences.json" _json)
    string(JSON _count LENGTH "${_json}")
    set(_ids)
    if(_count GREATER 0)
        math(EXPR _last "${_count} - 1")
        foreach(_i RANGE ${_last})
            string(JSON _id GET "${_json}" ${_i} id)
            string(JSON _text GET "${_json}" ${_i} text)
            if(_text STREQUAL "")
                message(FATAL_ERROR "${_id} has no licence text")
            endif()
            list(APPEND _ids ${_id})
        endforeach()
    endif()
    set(${ids} ${_ids} PARENT_SCOPE)
endfunction()

function(expect ids present absent what)
    foreach(_id IN LISTS present)
        if(NOT _id IN_LIST ids)
            message(FATAL_ERROR "${what}: ${_id} is missing from [${ids}]")
        endif()
    endforeach()
    foreach(_id IN LISTS absent)
        if(_id IN_LIST ids)
            message(FATAL_ERROR "${what}: ${_id} is listed in [${ids}] though nothing uses it")
        endif()
    endforeach()
endfunction()

gather("" "QtQuick" _ids)
expect("${_ids}" "qt-declarative" "qt-5compat;qtkeychain" "QtQuick only")

gather("" "QtQuick;Qt5Compat.GraphicalEffects" _ids)
expect("${_ids}" "qt-declarative;qt-5compat" "qtkeychain" "with Qt5Compat.GraphicalEffects imported")

gather("Qt6Keychain|${LINKED_LIBRARY}\n" "QtQuick" _ids)
expect("${_ids}" "qt-declarative;qtkeychain" "qt-5compat" "with QtKeychain linked")

message(STATUS "the licences follow the build")
