# vor as a Debian package: `cpack -G DEB` in the build folder makes vor_VERSION_ARCH.deb
# from the install rules, installed under /usr.
set(CPACK_PACKAGE_NAME vor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "vor developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop client of a web-based SMS service")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Logs in to the SMS service, shows its web client in a window and watches it from the\n\
notification area: a balloon for new messages, and an exit when the service asks.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "vor developers <vor@example.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The libraries, the web engine's helper process among them, come from dpkg-shlibdeps; the
# font for the Chinese texts is no library, so it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-wqy-microhei)
include(CPack)
