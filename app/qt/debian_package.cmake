# vor as a Debian package: `cpack -G DEB` in the build folder makes vor_VERSION_ARCH.deb
# from the install rules, installed under /usr.
set(CPACK_PACKAGE_NAME vor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "vor developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop client of a web-based SMS service")
# The long description follows the summary; Debian keeps each of its lines within 80
# columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "vor logs in to the SMS service, shows its web client in a window and\n\
watches it from the notification area: a balloon for new messages, and\n\
an exit when the service asks.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "vor developers <vor@example.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Stripping leaves the compilers' version notes in vor; Debian's own packages go without
# them. These install rules come after vor's own, which strip it first.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/vor\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")
# The libraries, the web engine's helper process among them, come from dpkg-shlibdeps; the
# font for the Chinese texts is no library, so it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-wqy-microhei)
# Qt loads these as plugins and catalogs, which dpkg-shlibdeps cannot see: the Wayland
# platform for a Wayland session, and the words of the boxes' buttons in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
include(CPack)
