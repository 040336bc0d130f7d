# Build settings of a delivery. Every default is empty or neutral; a delivery passes its own with -D.
# The backend project URL and publishable key are set in core/config/build.cmake.
set(QUARN_CRASH_DSN "" CACHE STRING "DSN of the crash-report project; empty: no report is sent")
set(QUARN_ENVIRONMENT "" CACHE STRING "Environment of the crash reports; empty: prod")
set(QUARN_BUILD_NUMBER "" CACHE STRING "Build number, shown after the version as +<number>")
set(QUARN_LODAN_URL "" CACHE STRING "Address of the venue web application; empty: its link is disabled")

file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/core/startup)
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in
    ${CMAKE_CURRENT_BINARY_DIR}/core/startup/BuildSettings.h @ONLY)
