# Where things go when installed, and the content the binaries find in a build tree.
#
# Installed layout (relative to the prefix): bin/jellypress, bin/jp-content,
# share/jellypress/content/{games,shared}, share/jellypress/fonts (component "fonts"),
# share/applications, share/icons/hicolor/<size>/apps, share/metainfo. The binaries find their
# content at <their folder>/../share/jellypress/content, so a prefix can be moved as a whole.
include(GNUInstallDirs)
set(JP_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/jellypress)
set(JP_APP_ID org.jellypress.jellypress)
# Everything installs as component "jellypress" but the bundled font ("fonts").
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME jellypress)
option(JP_INSTALL_FONTS "Install a copy of the font the window uses" ON)

# A build tree anywhere links the source tree's content/ in its top folder, where the binaries'
# search finds it; a link rather than a copy, so edited content is seen without a rebuild.
if(NOT PROJECT_BINARY_DIR STREQUAL PROJECT_SOURCE_DIR)
  set(jp_content_link ${PROJECT_BINARY_DIR}/content)
  if(IS_SYMLINK ${jp_content_link} OR NOT EXISTS ${jp_content_link})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/content ${jp_content_link} SYMBOLIC)
  endif()
endif()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/games ${PROJECT_SOURCE_DIR}/content/shared
  DESTINATION ${JP_INSTALL_DATADIR}/content)
