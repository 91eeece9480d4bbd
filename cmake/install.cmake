# What `cmake --install` puts under the prefix, and the Debian package CPack makes of it. The
# program finds its data in ../share/pauta from its own folder, so bin and share stay siblings.
set(packaging ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS pauta RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION share/pauta)
install(FILES ${packaging}/${PAUTA_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${packaging}/${PAUTA_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${packaging}/${PAUTA_APP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)
# The PNG icons: tools/icon_png renders and installs them.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pauta)
set(CPACK_PACKAGE_VENDOR "The Pauta makers")
set(CPACK_PACKAGE_CONTACT "The Pauta makers <apoio@pauta.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "music reading game for a 25-key keyboard")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Debian 12's names, one for every library the program links (the package test checks them
# against the program's own list). The soundfont and the fonts are read at run time, so no
# linker finds them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libsdl2-2.0-0 (>= 2.0.20), libsdl2-image-2.0-0 (>= 2.6), libsdl2-ttf-2.0-0, libfluidsynth3, \
fluid-soundfont-gm, fonts-noto-core, fonts-noto-color-emoji, libpugixml1v5, librtmidi6, \
libvorbisenc2, libvorbisfile3, libvorbis0a, libogg0, libzip4, libaubio5, libfontconfig1, libfreetype6, libstdc++6, \
libgcc-s1, libc6")
include(CPack)
