# The version comes from project() alone; the source revision is asked of git on every build (not
# only at configure time), so a binary names the commit it was built from. A tree without its own
# .git (a release tarball) says "unknown" rather than describing some repository around it.
set(jp_version_source ${PROJECT_BINARY_DIR}/generated/Version.cpp)
add_custom_target(jp_revision
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUTPUT=${jp_version_source}
    -DVERSION=${PROJECT_VERSION} -P ${CMAKE_CURRENT_LIST_DIR}/WriteRevision.cmake
  BYPRODUCTS ${jp_version_source}
  COMMENT "Reading the source revision"
  VERBATIM)
add_library(jp_version STATIC ${jp_version_source})
add_dependencies(jp_version jp_revision)
target_include_directories(jp_version PUBLIC ${PROJECT_SOURCE_DIR})
