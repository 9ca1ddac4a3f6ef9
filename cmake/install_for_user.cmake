# Install step for what lives outside the program folder: the links on the user's PATH, the
# desktop entries and the icons. Every file is listed in the install manifest, so uninstalling
# removes exactly these.
include("${CMAKE_CURRENT_LIST_DIR}/install_places.cmake")

file(MAKE_DIRECTORY "${root}${bindir}")
foreach(program grabbit lumora)
    set(link "${root}${bindir}/${program}")
    message(STATUS "Linking: ${link} -> ${program_folder}/${program}")
    file(REMOVE "${link}")
    file(CREATE_LINK "${program_folder}/${program}" "${link}" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${link}")
endforeach()

# The entry's Exec names the program itself, quoted as desktop entries quote arguments.
set(exec_folder "${program_folder}")
string(REPLACE "\\" "\\\\\\\\" exec_folder "${exec_folder}")
foreach(special "\"" "`" "$")
    string(REPLACE "${special}" "\\\\${special}" exec_folder "${exec_folder}")
endforeach()
string(REPLACE "%" "%%" exec_folder "${exec_folder}")
foreach(program grabbit lumora)
    file(READ "${GRABBIT_DESKTOP_TEMPLATES}/${program}.desktop.in" entry)
    string(REPLACE "@GRABBIT_PROGRAM_FOLDER@" "${exec_folder}" entry "${entry}")
    file(WRITE "${GRABBIT_STAGING}/${program}.desktop" "${entry}")
    file(INSTALL "${GRABBIT_STAGING}/${program}.desktop"
        DESTINATION "${root}${datadir}/applications")
endforeach()

file(INSTALL "${GRABBIT_ICON_THEME}/" DESTINATION "${root}${datadir}/icons/hicolor")
