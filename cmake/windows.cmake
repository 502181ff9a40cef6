# The Windows build (cross-built with cmake/mingw-w64.cmake): the layers'
# Win32 sides, the system on them as lunesk.exe with its icon and version
# resource, and the tests, which run under Wine through
# CMAKE_CROSSCOMPILING_EMULATOR.
set(CMAKE_AUTOMOC OFF)  # no Qt on this side
add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN)
find_package(Threads REQUIRED)
include_directories(${CMAKE_SOURCE_DIR})

add_subdirectory(platform/sys)
add_subdirectory(platform/serial)
add_subdirectory(platform/ui)
add_subdirectory(resources/win32)
add_subdirectory(settings)
add_subdirectory(app)

# GoogleTest from Debian's source package, built with this same toolchain.
set(LUNESK_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${LUNESK_GTEST_SOURCE} googletest EXCLUDE_FROM_ALL SYSTEM)

enable_testing()
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/wine-run)
add_subdirectory(tests)
add_subdirectory(bench/receive/win32)
