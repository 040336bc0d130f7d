# The backend binding is a build setting; the defaults name the project the program ships with.
set(QUARN_BACKEND_URL "https://quarnproject.supabase.co" CACHE STRING "Backend project URL")
include(${PROJECT_SOURCE_DIR}/cmake/CheckBackendUrl.cmake)
quarn_check_backend_url("${QUARN_BACKEND_URL}")
set(QUARN_PUBLISHABLE_KEY "sb_publishable_quarn-client-key_00000000000000" CACHE STRING
    "Publishable client key of the backend project")
# Only the one file that reads them is rebuilt when a delivery sets its own.
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/AppConfig.cpp APPEND PROPERTY COMPILE_DEFINITIONS
    QUARN_BACKEND_URL="${QUARN_BACKEND_URL}"
    QUARN_PUBLISHABLE_KEY="${QUARN_PUBLISHABLE_KEY}")

# Build settings of a delivery. Every default is empty or neutral; a delivery passes its own with -D.
# The backend project URL and publishable key are set above.
set(QUARN_CRASH_DSN "" CACHE STRING "DSN of the crash-report project; empty: no report is sent")
set(QUARN_ENVIRONMENT "" CACHE STRING "Environment of the crash reports; empty: prod")
set(QUARN_BUILD_NUMBER "" CACHE STRING "Build number, shown after the version as +<number>")
set(QUARN_LODAN_URL "" CACHE STRING "Address of the venue web application; empty: its link is disabled")
set(QUARN_MAKER_URL "" CACHE STRING "Address of the maker's web site, opened from the rail's logo; empty: no link")

file(MAKE_DIRECTORY ${QUARN_GENERATED_ROOT}/core/config)
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in
    ${QUARN_GENERATED_ROOT}/core/config/BuildSettings.h @ONLY)
