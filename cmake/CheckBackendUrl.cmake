# The backend is reached over https only: the sessions and the station's secrets travel on it.
# Plain http is accepted for a loopback address alone (local test servers).
# Usable in a project (include, then quarn_check_backend_url(<url>)) and as a script:
#   cmake -DQUARN_BACKEND_URL=<url> -P cmake/CheckBackendUrl.cmake
function(quarn_check_backend_url url)
    if(url MATCHES "^https://[^/?#@]+(/.*)?$")
        return()
    endif()
    if(url MATCHES "^http://(localhost|127\\.[0-9]+\\.[0-9]+\\.[0-9]+|\\[::1\\])(:[0-9]+)?(/.*)?$")
        return()
    endif()
    message(FATAL_ERROR "QUARN_BACKEND_URL must be an https:// address (http:// only for a loopback "
        "address): ${url}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    quarn_check_backend_url("${QUARN_BACKEND_URL}")
endif()
