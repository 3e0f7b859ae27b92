# The library, its headers, a CMake package and a pkg-config file, all of which may be moved
# together.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Vexmoor)

install(TARGETS vexmoor EXPORT Vexmoor INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY src/vexmoor TYPE INCLUDE FILES_MATCHING PATTERN "*.h")

# The library depends on no other package, so its exported target is the whole configuration.
install(EXPORT Vexmoor NAMESPACE Vexmoor:: FILE VexmoorConfig.cmake DESTINATION ${package_dir})
write_basic_package_version_file(VexmoorConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VexmoorConfigVersion.cmake DESTINATION ${package_dir})

file(RELATIVE_PATH pkgconfig_to_include
     ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/vexmoor.pc.in vexmoor.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/vexmoor.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
