# Every third-party library comes from a Debian package (scripts/setup.sh).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(RapidJSON REQUIRED CONFIG)
find_package(CLI11 REQUIRED CONFIG)
pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)
find_program(SQLITE3_CLI sqlite3 REQUIRED)
# The SDL2 rendering backend (engine_sdl) and its font lookup.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf)
find_package(Fontconfig REQUIRED)

# Header-only libraries get their own interface targets so that their
# headers are included as system headers (no warnings from them).
add_library(rapidjson_headers INTERFACE)
target_include_directories(rapidjson_headers SYSTEM INTERFACE ${RapidJSON_INCLUDE_DIRS} ${RAPIDJSON_INCLUDE_DIRS})
# RapidJSON 1.1's parse stack computes `nullptr + n` before its first
# allocation (internal/stack.h, Reserve), which UBSan's pointer-overflow
# check aborts on for every parse. That one check is off where it is used.
if(VELTO_SANITIZE)
  target_compile_options(rapidjson_headers INTERFACE -fno-sanitize=pointer-overflow)
endif()
add_library(asio_headers INTERFACE)
target_compile_definitions(asio_headers INTERFACE ASIO_STANDALONE)
target_link_libraries(asio_headers INTERFACE Threads::Threads)
# cpp-httplib: header-only use, plain HTTP (the account service and the
# content server are served over plain HTTP on loopback in tests).
# Debian ships it as a compiled library: link it with the flags it was built
# with.
pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
add_library(httplib_headers INTERFACE)
target_link_libraries(httplib_headers INTERFACE Threads::Threads PkgConfig::CPPHTTPLIB)

if(VELTO_BUILD_TESTS)
  find_package(GTest REQUIRED)
  enable_testing()
  include(GoogleTest)
endif()
if(VELTO_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
