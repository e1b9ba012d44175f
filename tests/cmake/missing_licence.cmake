# Run with cmake -P: collecting the licences of a list in which one file does not exist must stop
# with a message that names the component, the file and how to get it.
include(${LICENCES_MODULE})
set(_entries
    "present|Present Component|MIT|${LICENCES_MODULE}|this repository"
    "ghost|Imaginary Component|MIT|/nonexistent/quillfen/LICENCE|the Debian package imaginary-doc")
quillfen_collect_licences("${WORK_DIR}" _entries _files)
message(STATUS "collected without complaint: ${_files}")
