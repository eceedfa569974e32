# The Debian package: `cpack -G DEB` in the build folder (or scripts/build-deb.sh) writes
# velloquart_<version>_<arch>.deb with everything `cmake --install` puts under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velloquart)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
set(CPACK_PACKAGE_VENDOR "Velloquart developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "design and print QSL cards, address labels and log pages from ADIF logs")
# Debian wants the description's lines shorter than 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Velloquart is a designer for radio amateurs: draw a QSL card, a sheet of"
    "address labels or a log page with lines, rectangles, text labels and group"
    "fields whose texts carry macros such as [CALL] or [QSO_DATE], and print it"
    "from an ADIF log. It finds each station's country and region, gathers the"
    "QSOs of one station onto cards, sorts them and prints them on a printer, to"
    "PDF or as JPEG images. The command-line tool velloquart-cli does the same"
    "without windows.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Velloquart developers <developers@velloquart.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps; what they load at run time does not:
# the country data (CountryData/cty.dat links to it), the fonts of the shipped templates and Qt's
# platform plugins (the tool draws on the offscreen platform, the designer on xcb or wayland).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "hamradio-files, fonts-dejavu-core, fonts-liberation2, qt6-qpa-plugins")
# The label makers' catalogue is read from glabels-data when it is installed.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, glabels-data")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The files every Debian package carries in its documentation folder.
set(VQ_PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/velloquart)
install(FILES ${PROJECT_SOURCE_DIR}/data/package/copyright DESTINATION ${VQ_PACKAGE_DOC_DIR})
vq_install_gzipped(${PROJECT_SOURCE_DIR}/data/package/changelog changelog.gz ${VQ_PACKAGE_DOC_DIR})
include(CPack)
