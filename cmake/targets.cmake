# One target a folder: its sources are the folder's .cpp files.

# veil_add_folders(FOLDER...): add_subdirectory of each that has a CMakeLists.txt.
function(veil_add_folders)
  foreach(folder IN LISTS ARGN)
    file(GLOB list CONFIGURE_DEPENDS ${folder}/CMakeLists.tx[t])
    if(list)
      add_subdirectory(${folder})
    endif()
  endforeach()
endfunction()

# veil_library(NAME [LINK LIBRARY...]): a static library of this folder and those below it.
function(veil_library name)
  cmake_parse_arguments(arg "" "" LINK ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
  add_library(${name} STATIC EXCLUDE_FROM_ALL ${sources})
  target_link_libraries(${name} PUBLIC veil_options ${arg_LINK})
endfunction()

# veil_test(NAME HOST|WINDOWS [SECONDS TYPICAL] [LINK LIBRARY...]): one GoogleTest program of this folder's files.
# HOST tests run on Linux under the sanitizers, WINDOWS tests under Wine (scripts/run-windows-test), where the test
# is named with VEIL_TEST_SUFFIX. A program that runs for long says about how long, so that a parallel run without
# earlier timings starts it first.
function(veil_test name platform)
  cmake_parse_arguments(arg "" SECONDS LINK ${ARGN})
  if((WIN32 AND platform STREQUAL HOST) OR (NOT WIN32 AND platform STREQUAL WINDOWS))
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS *.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${arg_LINK} test_support)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  if(WIN32)
    add_test(NAME ${name}${VEIL_TEST_SUFFIX} COMMAND ${PROJECT_SOURCE_DIR}/scripts/run-windows-test
             $<TARGET_FILE:${name}>)
    if(arg_SECONDS)
      set_tests_properties(${name}${VEIL_TEST_SUFFIX} PROPERTIES COST ${arg_SECONDS})
    endif()
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 600 ENVIRONMENT VEIL_SOURCE=${PROJECT_SOURCE_DIR})
  endif()
endfunction()

# veil_ship(TARGET FILE): makes TARGET a windowed program that is left as FILE in the distribution folder.
function(veil_ship name file)
  cmake_path(GET file PARENT_PATH folder)
  cmake_path(GET file STEM stem)
  cmake_path(GET file EXTENSION suffix)
  set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE ON OUTPUT_NAME ${stem} SUFFIX ${suffix}
                        RUNTIME_OUTPUT_DIRECTORY ${VEIL_DIST_DIR}/${folder})
endfunction()

# veil_listen(TEST): the test program TEST carries the audio library, and its sound output is captured.
function(veil_listen name)
  if(TARGET ${name})
    veil_embed_audio(${name})
    set_tests_properties(${name}${VEIL_TEST_SUFFIX} PROPERTIES ENVIRONMENT VEIL_SOUND_CAPTURE=sound.raw)
  endif()
endfunction()
