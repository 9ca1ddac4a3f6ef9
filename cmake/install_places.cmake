# Where a per-user installation puts what lives outside the program folder: the links on the
# user's PATH and the desktop's data. GRABBIT_BINDIR and GRABBIT_DATADIR (environment) override
# the usual per-user places.
set(root "$ENV{DESTDIR}")
set(bindir "$ENV{GRABBIT_BINDIR}")
if(bindir STREQUAL "")
    set(bindir "$ENV{HOME}/.local/bin")
endif()
set(datadir "$ENV{GRABBIT_DATADIR}")
if(datadir STREQUAL "")
    set(datadir "$ENV{XDG_DATA_HOME}")
endif()
if(datadir STREQUAL "")
    set(datadir "$ENV{HOME}/.local/share")
endif()
set(program_folder "${CMAKE_INSTALL_PREFIX}")
