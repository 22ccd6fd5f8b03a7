# What `cmake --install` puts where, and the Debian package CPack makes of it.
set(STOREYS_PACKAGE_MAINTAINER "Storeys developers <developers@storeys.invalid>"
    CACHE STRING "Maintainer field and changelog signature of the Debian package")
# The software centres' description of the game (AppStream metainfo): its id, its home page and
# where the README's pictures, its screenshots, are published.
set(STOREYS_APPSTREAM_ID "invalid.storeys.storeys" CACHE STRING "AppStream component id (reverse domain name)")
set(STOREYS_HOMEPAGE_URL "https://storeys.invalid/" CACHE STRING "The game's home page")
set(STOREYS_PICTURES_URL "https://storeys.invalid/docs" CACHE STRING "Where the README's pictures are published")

# Installing and packaging build nothing themselves: `make install` and `make package` build what
# is installed, so a package is not held up by the benchmarks, nor rebuilt while tests run.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Debian wants its manual pages and changelog compressed without a time stamp (gzip -n).
set(doc_dir ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${doc_dir}/changelog @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/storeys.metainfo.xml.in ${doc_dir}/${STOREYS_APPSTREAM_ID}.metainfo.xml
               @ONLY)
add_custom_command(OUTPUT ${doc_dir}/storeys.6.gz ${doc_dir}/changelog.gz
  COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${CMAKE_SOURCE_DIR}/packaging/storeys.6 ${doc_dir}/storeys.6.gz
  COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${doc_dir}/changelog ${doc_dir}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/storeys.6 ${doc_dir}/changelog
  VERBATIM)
add_custom_target(storeys_docs ALL DEPENDS ${doc_dir}/storeys.6.gz ${doc_dir}/changelog.gz)

install(TARGETS storeys RUNTIME DESTINATION ${STOREYS_INSTALL_GAMESDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/storeys)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/storeys.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${doc_dir}/${STOREYS_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${STOREYS_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${doc_dir}/storeys.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${doc_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME storeys)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Storeys developers")
set(CPACK_PACKAGE_CONTACT ${STOREYS_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle shop-management game")
set(CPACK_PACKAGE_DESCRIPTION
    "You run a shopping building of several floors: customers walk in, visit
the shops you bought and pay by dropping money beside the shop. Collect the
money with the mouse or a finger and spend it on new shops, stairs to the
upper floors, shop upgrades, and the income and popularity upgrades.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The linked libraries come from the binary (dpkg-shlibdeps). The font is read as a file, and the
# desktop libraries are opened at first use (engine/platform/desktop/SharedLibrary.h), so these are named:
# the versions are those dpkg-shlibdeps gave when the program linked them. SDL opens EGL itself to
# make the window's GL context, and EGL needs a vendor library to drive the GPU: Mesa's, or any
# other that provides the vendor interface. Mesa's GL drivers, among them the software one that
# draws without a GPU, are recommended: a desktop with another vendor's driver does without them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-dejavu-core, libsdl2-2.0-0 (>= 2.0.18), libsdl2-ttf-2.0-0 (>= 2.20.0), libopenal1 (>= 1.14), libdbus-1-3 (>= 1.9.14), libegl1, libegl-mesa0 | libegl-vendor")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
