# The desktop game as it is installed, and its packages (tools/package.sh).
#
# The layout is fixed, not left to GNUInstallDirs' choices: the program finds its content
# at <its folder>/../share/tagalong/content, so bin/ and share/ keep their places under
# any prefix (/usr for the .deb, the archive's own folder for the .tar.gz).
set(TAGALONG_APP_ID org.tagalong.Tagalong)

install(TARGETS tagalong RUNTIME DESTINATION bin)
install(DIRECTORY content/ DESTINATION share/tagalong/content)
install(FILES packaging/linux/${TAGALONG_APP_ID}.desktop DESTINATION share/applications)
install(FILES packaging/linux/${TAGALONG_APP_ID}.metainfo.xml DESTINATION share/metainfo)
# The window's own icon serves as the 64 px one; tools/icons.py draws them all.
foreach(size 16 22 24 32 48 128 256 512)
  install(FILES packaging/linux/icons/${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME ${TAGALONG_APP_ID}.png)
endforeach()
install(FILES content/icons/window.png DESTINATION share/icons/hicolor/64x64/apps RENAME ${TAGALONG_APP_ID}.png)

set(CPACK_PACKAGE_NAME tagalong)
set(CPACK_PACKAGE_VENDOR "The Tagalong developers")
set(CPACK_PACKAGE_CONTACT "The Tagalong developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual grid game: swipe your runner across the grid and catch every bot")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Swipe, and your runner slides until a wall stops it; every bot makes one\n"
  "slide of its own, and the bots your runner touches are knocked out. Clear\n"
  "the grid to win the level. Levels have move budgets, stars and coins, and\n"
  "a level editor makes levels of your own.")
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_SOURCE_DIR}/build/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program links, found by dpkg-shlibdeps and named as Debian's packages;
# OpenGL is opened by SDL at run time, so it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
