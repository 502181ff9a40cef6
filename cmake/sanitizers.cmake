# Checking builds. LUNESK_SANITIZE lists the sanitizers every target is
# built with (for example "address;undefined" or "thread"); LUNESK_FUZZ adds
# the fuzz targets in fuzz/ (clang only), with the rest of the code
# instrumented for them. Any report stops the program, so a test fails on it.
set(LUNESK_SANITIZE "" CACHE STRING "Sanitizers to build with: address;undefined or thread")
option(LUNESK_FUZZ "Build the fuzz targets in fuzz/ (needs clang)" OFF)

if(LUNESK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "LUNESK_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++")
  endif()
  list(APPEND LUNESK_SANITIZE fuzzer-no-link address undefined)
endif()

if(LUNESK_SANITIZE)
  list(REMOVE_DUPLICATES LUNESK_SANITIZE)
  list(JOIN LUNESK_SANITIZE "," lunesk_sanitizers)
  add_compile_options(-fsanitize=${lunesk_sanitizers} -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${lunesk_sanitizers})
endif()

# LUNESK_ODR_CHECK links every program with GCC's link-time optimisation,
# which sees all the program's types at once: a class or function defined
# differently in two files (the one-definition rule broken), or declared
# with different types, stops the build.
option(LUNESK_ODR_CHECK "Link with link-time optimisation, ODR breaches as errors (GCC)" OFF)
if(LUNESK_ODR_CHECK)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(FATAL_ERROR "LUNESK_ODR_CHECK needs GCC")
  endif()
  set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
  add_link_options(-Werror=odr -Werror=lto-type-mismatch)
endif()
