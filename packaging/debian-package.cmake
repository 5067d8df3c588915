# The Debian package: `cmake --build build --target package` makes
# lorvane_<version>_<arch>.deb from the install rules (packaging/CMakeLists.txt) with CPack's DEB
# generator, so the package holds exactly what `cmake --install` puts in place and needs no
# second description of the files. The version is the project's (top CMakeLists.txt).
set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_PACKAGE_NAME lorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Lorvane maintainers <maintainers@users.noreply.c-seed-4d1d22a5.example>")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Libraries from the binaries themselves (dpkg-shlibdeps; libqt6gui6 brings Qt's X11 platform
# plugin), and what the programs start or load at run time: ping for the address check where
# unprivileged ICMP sockets are not allowed, xdg-open for a camera's home page, Qt's Wayland
# platform plugin.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "iputils-ping, xdg-utils, qt6-wayland")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "setup tool for network cameras: find them, set their addresses")
# The long description: CPack puts the summary first and indents these lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Lorvane finds the maker's network cameras on every local IPv4 adapter over
their UDP discovery protocol, keeps a live list of them, and changes one
camera's network settings (fixed address or DHCP, DNS servers, HTTP port)
after checking the input. It opens a camera's home page and copies list rows.

The package holds the desktop window (lorvane), a command-line tool for
scripts and machines without a display (lorvane-cli) and a camera simulator
for trying it inside a network namespace (lorvane-camsim).")
include(CPack)
