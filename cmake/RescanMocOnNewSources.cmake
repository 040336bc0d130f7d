# With Ninja, the moc step of a target depends only on the headers it scanned last time, so a header that
# a glob newly finds would never be moc'ed in an existing build folder. When the target's source list
# changes, drop the step's time stamp so the next build runs moc over the whole list again.
function(rescan_moc_on_new_sources target sources)
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
    set(previous "")
    if(EXISTS ${list_file})
        file(READ ${list_file} previous)
    endif()
    if(NOT previous STREQUAL "${sources}")
        file(WRITE ${list_file} "${sources}")
        file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    endif()
endfunction()
