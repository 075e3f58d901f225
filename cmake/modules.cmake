# fo_add_subdirectories(DIR): add every immediate subfolder of DIR that has a
# CMakeLists.txt, in name order.
function(fo_add_subdirectories dir)
  file(GLOB children RELATIVE ${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${CMAKE_SOURCE_DIR}/${dir}/${child} ${CMAKE_BINARY_DIR}/${dir}/${child})
    endif()
  endforeach()
endfunction()

# fo_library(NAME [DEPS ...]): a static library of every .cpp in the calling
# folder, with src/ on the include path ("platform/engine/object.h"). A folder
# of headers only makes an interface library.
function(fo_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE fo_warnings ${ARG_PRIVATE_DEPS})
  # The game executable links every module.
  set_property(GLOBAL APPEND PROPERTY FO_MODULES ${name})
endfunction()

# fo_folder_executable(NAME WHAT MADE): an executable of every .cpp in the
# calling folder, with the source and content paths defined; sets MADE to
# FALSE (and makes nothing) while the folder has no sources yet.
function(fo_folder_executable name what made)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(STATUS "${name}: no ${what} sources yet")
    set(${made} FALSE PARENT_SCOPE)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE fo_warnings)
  target_compile_definitions(${name} PRIVATE
    FO_SOURCE_DIR="${CMAKE_SOURCE_DIR}" FO_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
  set(${made} TRUE PARENT_SCOPE)
endfunction()

# fo_test(NAME [DEPS ...]): one GoogleTest executable of the calling folder,
# registered with CTest.
function(fo_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  fo_folder_executable(${name} test made)
  if(NOT made)
    return()
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  include(GoogleTest)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# fo_bench(NAME [DEPS ...]): one Google Benchmark executable of the calling
# folder.
function(fo_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  fo_folder_executable(${name} benchmark made)
  if(NOT made)
    return()
  endif()
  # Benchmarks build their scenes with the tests' fixtures.
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
