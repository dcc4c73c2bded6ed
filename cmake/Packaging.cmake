# What `cmake --install` and the Debian package hold: both programs, the files they ship, manual pages,
# the board's systemd unit. The package comes from a Release build made for it:
#   cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
#         -DTAVORIN_SOURCE_DATA_DIR= -DTAVORIN_TESTS=OFF && cmake --build build/package && \
#   (cd build/package && cpack -G DEB)
# (TAVORIN_SOURCE_DATA_DIR empty: the installed programs read their files from /usr/share/tavorin only.)
set(TAVORIN_MAINTAINER "Tavorin developers <board@tavorin.example>")

install(TARGETS velmora quenlo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY data/flags data/kiosk data/reports DESTINATION ${CMAKE_INSTALL_DATADIR}/tavorin
    PATTERN README.md EXCLUDE PATTERN LICENSE EXCLUDE) # the package's copyright file names the licence

# Debian installs a package's units in /lib; elsewhere they go with the rest.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(default_unit_dir /lib/systemd/system)
else()
    set(default_unit_dir ${CMAKE_INSTALL_LIBDIR}/systemd/system)
endif()
set(TAVORIN_SYSTEMD_UNIT_DIR ${default_unit_dir} CACHE STRING "Where the board's systemd unit is installed")
install(FILES packaging/tavorin-board.service DESTINATION ${TAVORIN_SYSTEMD_UNIT_DIR})
# The morning loading without a person, disabled until the office enables it:
# systemctl enable --now velmora-load@bam.timer
install(FILES data/systemd/velmora-load@.service data/systemd/velmora-load@.timer
    DESTINATION ${TAVORIN_SYSTEMD_UNIT_DIR})

# Manual pages and the changelog, compressed as Debian has them.
set(packaging_out ${PROJECT_BINARY_DIR}/packaging)
set(compressed)
foreach(program velmora quenlo)
    set(PROGRAM ${program})
    if(program STREQUAL velmora)
        set(OTHER_PROGRAM quenlo)
        set(EDITION_WORDS "full edition")
        set(EDITION_TEXT "The full edition: every layout, the fourteen lines of config.ini, the market rates.")
        set(LOAD_WORDS "bam | bam\\-ref | bct | market")
        set(MARKET_WORDS ",\nor the market's\n.RB ( market ).")
    else()
        set(OTHER_PROGRAM velmora)
        set(EDITION_WORDS "compact edition")
        set(EDITION_TEXT "The compact edition: fewer layouts, the first six lines of config.ini, no market rates.")
        set(LOAD_WORDS "bam | bam\\-ref | bct")
        set(MARKET_WORDS ".")
    endif()
    configure_file(packaging/program.1.in ${packaging_out}/${program}.1 @ONLY)
    list(APPEND compressed ${program}.1)
endforeach()
configure_file(packaging/changelog ${packaging_out}/changelog COPYONLY)
list(APPEND compressed changelog)
set(compressed_outputs)
foreach(file ${compressed})
    add_custom_command(OUTPUT ${packaging_out}/${file}.gz
        COMMAND gzip -9nc ${file} > ${file}.gz
        DEPENDS ${packaging_out}/${file} WORKING_DIRECTORY ${packaging_out} VERBATIM)
    list(APPEND compressed_outputs ${packaging_out}/${file}.gz)
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${compressed_outputs})
install(FILES ${packaging_out}/velmora.1.gz ${packaging_out}/quenlo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/copyright ${packaging_out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME tavorin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TAVORIN_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TAVORIN_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "customer rate board of a currency exchange office")
set(CPACK_PACKAGE_DESCRIPTION "\
The programs velmora (full edition) and quenlo (compact edition) show an
exchange office's buying and selling prices full screen on its customer
screen, from the office's program folder.
.
The package also holds a systemd unit, tavorin-board.service, disabled until
enabled, that runs the board at boot on the cage kiosk compositor as the user
tavorin, restarts it when it stops or its screen freezes, and keeps the
screen lit.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside what the binaries link: libcurl, libpq and mdbtools, loaded at the first request, the first
# central connection and the first Jet file; Qt's SVG image plugin, which draws the flags of a new office; the compositor and Qt's Wayland plugin of the unit; the fonts the board's faces are drawn
# with (Amiri for the Arabic names of a bilingual board); adduser for the board's user.
# cage needs Xwayland at its start and seatd for the seat; chvt (kbd) brings the board's console forward;
# Qt's own words in French come from its translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, libpq5, libmdb3, libqt6svg6, cage, xwayland, seatd, kbd, qt6-wayland, qt6-translations-l10n, adduser, \
fonts-liberation, fonts-crosextra-carlito, fonts-crosextra-caladea, fonts-dejavu-core, fonts-hosny-amiri")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS chromium)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/packaging/postinst ${PROJECT_SOURCE_DIR}/packaging/prerm
    ${PROJECT_SOURCE_DIR}/packaging/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
