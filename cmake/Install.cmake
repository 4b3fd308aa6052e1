# `cmake --install`: the libraries and their headers, the packaged content,
# the programs, and a CMake package so that a host application can
#   find_package(velto CONFIG REQUIRED)
#   target_link_libraries(app PRIVATE velto::game)
# The content lands in <prefix>/share/velto/package (velto_PACKAGE_DIR in the
# package), where the installed programs find it by themselves.
include(CMakePackageConfigHelpers)

set(VELTO_CMAKE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/velto)
set(VELTO_PACKAGE_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/velto/package)

# RapidJSON's headers appear in the game's headers: its interface target
# travels with the package.
install(TARGETS rapidjson_headers EXPORT velto-targets)
install(EXPORT velto-targets NAMESPACE velto:: DESTINATION ${VELTO_CMAKE_INSTALL_DIR})

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/velto-config.cmake.in
  ${PROJECT_BINARY_DIR}/cmake/velto-config.cmake
  INSTALL_DESTINATION ${VELTO_CMAKE_INSTALL_DIR}
  PATH_VARS VELTO_PACKAGE_INSTALL_DIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/cmake/velto-config-version.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/cmake/velto-config.cmake ${PROJECT_BINARY_DIR}/cmake/velto-config-version.cmake
  DESTINATION ${VELTO_CMAKE_INSTALL_DIR})

install(DIRECTORY ${VELTO_PACKAGE_DIR}/velto DESTINATION ${VELTO_PACKAGE_INSTALL_DIR})

foreach(program velto-host velto-server battle-sim checkdb)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()
