# Desktop integration and the Debian package (scripts/package.sh): what `cmake --install`
# puts under the prefix besides the executable, and the CPack settings of the .deb.
set(ZARNEL_APP_ID org.tolvik.Zarnel)
set(zarnel_package_dir ${PROJECT_SOURCE_DIR}/res/package)

install(FILES ${zarnel_package_dir}/${ZARNEL_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${zarnel_package_dir}/${ZARNEL_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size 16 32 48)
    install(FILES ${PROJECT_SOURCE_DIR}/res/icons/206-${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${ZARNEL_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/res/icons/large/206-256.png
        DESTINATION share/icons/hicolor/256x256/apps RENAME ${ZARNEL_APP_ID}.png)

# The manual page and the changelog go in compressed, without a time stamp in the gzip
# header, so that the package is the same on every build.
set(zarnel_gzipped)
foreach(name zarnel.1 changelog)
    set(target ${PROJECT_BINARY_DIR}/package/${name}.gz)
    add_custom_command(OUTPUT ${target}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/package
        COMMAND sh -c "gzip -9 -n -c '${zarnel_package_dir}/${name}' > '${target}'"
        DEPENDS ${zarnel_package_dir}/${name} VERBATIM)
    list(APPEND zarnel_gzipped ${target})
endforeach()
add_custom_target(zarnel_package_files ALL DEPENDS ${zarnel_gzipped})
install(FILES ${PROJECT_BINARY_DIR}/package/zarnel.1.gz DESTINATION share/man/man1)
install(FILES ${PROJECT_BINARY_DIR}/package/changelog.gz ${zarnel_package_dir}/copyright
        DESTINATION share/doc/zarnel)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarnel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Tolvik)
set(CPACK_PACKAGE_CONTACT "The Zarnel developers <zarnel@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # zarnel_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Zarnel developers <zarnel@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.example.org/zarnel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The synopsis line is the project's description; this is the text under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Zarnel shows one 32-bit value at once as a 32-bit number, two 16-bit halves,
four bytes and an RGBA colour, each in signed or unsigned decimal, hexadecimal,
octal and binary. Bit cells, bit buttons, colour sliders and colour pictures
edit the same value, and every view follows at once.
.
zarnel --print VALUE prints the same texts as a table in the terminal.")
include(CPack)
