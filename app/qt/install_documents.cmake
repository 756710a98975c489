# What a desktop and a Debian system read about vor besides the program: its manual page,
# its AppStream metadata for software centres, and the copyright and changelog files that
# every Debian package carries. Included from app/CMakeLists.txt after the desktop entry.

# Both files go out compressed, as Debian keeps manual pages and changelogs; -n leaves the
# name and time out of the archive, so that the same sources give the same package.
set(vor_compressed_documents)
foreach(document vor.1 debian/changelog)
  get_filename_component(name ${document} NAME)
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/${name})
  set(compressed ${copy}.gz)
  add_custom_command(OUTPUT ${compressed}
                     COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/qt/${document} ${copy}
                     COMMAND gzip -9 -n -f ${copy}
                     DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/qt/${document} VERBATIM)
  list(APPEND vor_compressed_documents ${compressed})
endforeach()
add_custom_target(vor_documents ALL DEPENDS ${vor_compressed_documents})

install(FILES ${CMAKE_CURRENT_BINARY_DIR}/vor.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES qt/com.example.vor.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES qt/debian/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
