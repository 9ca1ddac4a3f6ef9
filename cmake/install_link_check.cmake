# First step of the installation: a file of the user's own where a link would go stops it
# before anything is installed, so it never leaves half an installation behind.
include("${CMAKE_CURRENT_LIST_DIR}/install_places.cmake")
foreach(program grabbit lumora)
    set(link "${root}${bindir}/${program}")
    if(EXISTS "${link}" AND NOT IS_SYMLINK "${link}")
        message(FATAL_ERROR "${link} exists and is not a link; move it away and install again")
    endif()
endforeach()
