# Core folders with build steps of their own keep them in <folder>/build.cmake.
file(GLOB CORE_CMAKE_PARTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*/build.cmake)
foreach(part IN LISTS CORE_CMAKE_PARTS)
    include(${part})
endforeach()
