# The version header is rewritten at every build, so that a new commit shows in `storeys --version`;
# it is only touched when its text changes, so an unchanged checkout rebuilds nothing.
set(STOREYS_VERSION_INCLUDE_DIR ${CMAKE_BINARY_DIR}/generated)
add_custom_target(storeys_version
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DVERSION=${PROJECT_VERSION}
          -DOUTPUT=${STOREYS_VERSION_INCLUDE_DIR}/StoreysVersion.h -P ${CMAKE_SOURCE_DIR}/cmake/WriteVersion.cmake
  BYPRODUCTS ${STOREYS_VERSION_INCLUDE_DIR}/StoreysVersion.h
  VERBATIM)
