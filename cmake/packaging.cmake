# `cpack -G DEB` in the build folder makes a Debian package of what
# `cmake --install` puts in place. Its Qt 6 dependencies are read off the
# binary by dpkg-shlibdeps, so they follow whatever the program links.
set(LUNESK_PACKAGE_MAINTAINER "Lunesk developers <maintainers@users.noreply.c-seed-489ce7ca.example>"
    CACHE STRING "Maintainer named in the Debian package")

# Installing and packaging take what the build made; they start no build of
# their own (so a package made during the tests cannot rebuild beside them).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lunesk)
set(CPACK_PACKAGE_VENDOR Lunesk)
set(CPACK_PACKAGE_CONTACT "${LUNESK_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines of the long description stay within 80 columns in the control file.
set(CPACK_PACKAGE_DESCRIPTION
    "A small desktop serial terminal: it shows every byte that arrives on a\nserial port as text or as hex, and sends typed keys and hex bytes.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
