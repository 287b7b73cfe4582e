# Every folder of src/core and src/gui is one static library made of the
# sources found in it, so a new file needs no CMake edit.
function(vastor_folder_library name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARGN})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
endfunction()

# One GoogleTest executable per test folder of the core.
function(vastor_core_tests name folder)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} vastor_testsupport vastor_gtest_main GTest::gtest GTest::gmock)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# One Qt Test executable per window test file.
function(vastor_gui_tests folder)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/tst_*.cpp)
  foreach(src ${sources})
    get_filename_component(base ${src} NAME_WE)
    add_executable(${base} ${src})
    target_link_libraries(${base} PRIVATE ${ARGN} vastor_testsupport Qt6::Test)
    add_test(NAME ${base} COMMAND ${base})
    set_tests_properties(${base} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endforeach()
endfunction()
