# What `cmake --install` puts under a prefix: the game, its content beside it
# in share/curbside (found there relative to the binary, see
# src/app/ContentDirs.h), and the desktop's entry, icons, metainfo, manual
# page and package documents.
include(GNUInstallDirs)

set(CURBSIDE_DIST_DIR "${CMAKE_SOURCE_DIR}/dist/linux")
set(CURBSIDE_METAINFO "io.github.curbside.Curbside.metainfo.xml")
set(CURBSIDE_SHARE "${CMAKE_INSTALL_DATADIR}/curbside")

# Debian wants the manual page and the changelog compressed, reproducibly.
set(dist_out "${CMAKE_BINARY_DIR}/dist")
add_custom_command(
  OUTPUT "${dist_out}/curbside.6.gz" "${dist_out}/changelog.gz"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${dist_out}"
  COMMAND sh -c "gzip -9n < '${CURBSIDE_DIST_DIR}/curbside.6' > '${dist_out}/curbside.6.gz'"
  COMMAND sh -c "gzip -9n < '${CURBSIDE_DIST_DIR}/changelog' > '${dist_out}/changelog.gz'"
  DEPENDS "${CURBSIDE_DIST_DIR}/curbside.6" "${CURBSIDE_DIST_DIR}/changelog"
  COMMENT "Compressing the manual page and changelog"
  VERBATIM)
add_custom_target(curbside_dist ALL DEPENDS "${dist_out}/curbside.6.gz" "${dist_out}/changelog.gz")

# Games live in games/ beside bin/ (/usr/games on Debian).
install(TARGETS curbside RUNTIME DESTINATION games)
install(DIRECTORY "${CURBSIDE_ASSET_DIR}/" DESTINATION "${CURBSIDE_SHARE}/assets")
install(DIRECTORY "${CURBSIDE_GENERATED_DIR}/" DESTINATION "${CURBSIDE_SHARE}/generated"
        PATTERN icons EXCLUDE)
install(DIRECTORY "${CURBSIDE_GENERATED_DIR}/icons/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
install(FILES "${CURBSIDE_DIST_DIR}/curbside.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CURBSIDE_DIST_DIR}/${CURBSIDE_METAINFO}"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${dist_out}/curbside.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${CURBSIDE_DIST_DIR}/copyright" "${dist_out}/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DOCDIR}")
