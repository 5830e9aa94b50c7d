# The program folder's record of the release it holds (the update launcher's .orvessa-release.json):
# written with the release being built unless the folder already holds that one or a newer one,
# which an update installed. cmake -DRECORD=<file> -DRELEASE=<version> -P WriteInstalledRelease.cmake
set(_record "{\"release\": \"${RELEASE}\", \"files\": {}}")
if(EXISTS "${RECORD}")
    file(READ "${RECORD}" _old)
    string(JSON _release ERROR_VARIABLE _bad GET "${_old}" release)
    if(NOT _bad AND _release MATCHES "^[0-9]+(\\.[0-9]+)*$")
        if(_release VERSION_GREATER_EQUAL RELEASE)
            return()
        endif()
        string(JSON _record SET "${_old}" release "\"${RELEASE}\"")
    endif()
endif()
file(WRITE "${RECORD}" "${_record}\n")
