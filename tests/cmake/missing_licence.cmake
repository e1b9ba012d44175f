# Run with cmake -P: gathering the licences when a file of a hand-listed component does not exist
# must stop with a message that names the component, the file and how to get it.
set(_extras "${WORK_DIR}/extras.txt")
file(WRITE "${_extras}"
    "present|Present Component|MIT|${COLLECT_SCRIPT}|this repository\n"
    "ghost|Imaginary Component|MIT|/nonexistent/quillfen/LICENCE|the Debian package imaginary-doc\n")
file(WRITE "${WORK_DIR}/linked.txt" "")
execute_process(COMMAND ${CMAKE_COMMAND} -DLINKED=${WORK_DIR}/linked.txt -DEXTRAS=${_extras}
                        -DOUTPUT=${WORK_DIR}/licences.json -P ${COLLECT_SCRIPT}
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
message(STATUS "exit ${_rc}: ${_out}${_err}")
