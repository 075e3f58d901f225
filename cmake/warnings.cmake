# Warning flags for our own targets (third-party headers are SYSTEM includes).
add_library(fo_warnings INTERFACE)
target_compile_options(fo_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local
  -Wnon-virtual-dtor -Wno-missing-field-initializers)
if(FO_WERROR)
  target_compile_options(fo_warnings INTERFACE -Werror)
endif()
