# The Debian package, made by CPack from the installed tree (scripts/package).
# It depends on the run-time libraries and fonts only, never on -dev packages.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME curbside)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D car-parking game")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Drive a car through numbered levels and bring it into a chain of parking\n bays before the countdown runs out. Won levels pay money that buys further\n cars in the garage. Plays with the keyboard, a gamepad or touches.")
set(CPACK_PACKAGE_CONTACT "The Curbside developers <maintainers@users.noreply.c-seed-7c85a313.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/curbside/curbside")
# The linked libraries' packages come from dpkg-shlibdeps; beside them the GL
# drivers that libepoxy opens at run time and the fonts the texts are drawn in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, fonts-dejavu-core, fonts-droid-fallback")
include(CPack)
