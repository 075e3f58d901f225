# Warning flags for our own targets (third-party headers are SYSTEM includes).
# Clang, used for the fuzz build, has no -Wshadow=local.
add_library(fo_warnings INTERFACE)
target_compile_options(fo_warnings INTERFACE -Wall -Wextra -Wpedantic $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
  -Wnon-virtual-dtor -Wno-missing-field-initializers)
# GCC 12 reports std::string concatenation at -O3 as overlapping memcpy
# (a known false positive of -Wrestrict); it would fail every -Werror build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(fo_warnings INTERFACE -Wno-restrict)
endif()
if(FO_WERROR)
  target_compile_options(fo_warnings INTERFACE -Werror)
endif()
