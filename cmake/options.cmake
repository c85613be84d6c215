# Compiler and linker options of every target, and the folders that the presets share.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

# Data/ and SaverData/ as the host build assembles them.
set(VEIL_CONTENT_DIR ${PROJECT_SOURCE_DIR}/build/content)

if(WIN32)
  enable_language(RC)
  # Include paths on the command line keep the compiler cache useful.
  set(CMAKE_CXX_USE_RESPONSE_FILE_FOR_INCLUDES OFF)
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX DIRECTINPUT_VERSION=0x0800)
  add_link_options(-static)
  if(VEIL_ARCH STREQUAL i686)
    # The same arithmetic as the 64-bit build. Windows aligns a 32-bit stack to only 4 bytes.
    add_compile_options(-msse2 -mfpmath=sse -mincoming-stack-boundary=2)
    set(VEIL_DIST_DIR ${PROJECT_SOURCE_DIR}/build/dist/win32)
  else()
    set(VEIL_DIST_DIR ${PROJECT_SOURCE_DIR}/build/dist/win64)
  endif()
  # The same from the root, for the tests and benchmarks that start what ships: "build/dist/win32".
  cmake_path(RELATIVE_PATH VEIL_DIST_DIR BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE VEIL_DIST_FOLDER)
  # Both Windows builds run the same tests in one summary, named for their build: "render_tests.win32".
  cmake_path(GET VEIL_DIST_DIR FILENAME VEIL_TEST_SUFFIX)
  set(VEIL_TEST_SUFFIX .${VEIL_TEST_SUFFIX})
endif()

if(NOT VEIL_CHECKED)
  add_compile_options(-O2)
  add_compile_definitions(NDEBUG)
  if(WIN32)
    add_link_options(-s) # UpdateResource, which publishing uses, wants a stripped program
  endif()
elseif(WIN32)
  set(checks -fstack-protector-strong -fsanitize=undefined -fno-sanitize=vptr -fsanitize-undefined-trap-on-error)
  add_compile_options(-Og -g1 ${checks})
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fstack-protector-strong)
else()
  set(checks -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_options(-O1 -g1 -fno-omit-frame-pointer ${checks} -fsanitize=fuzzer-no-link)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(${checks})
endif()

# What our own code is held to. Includes are written from the root: "engine/base/math.h".
add_library(veil_options INTERFACE)
target_include_directories(veil_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(veil_options INTERFACE
  "$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Wno-missing-field-initializers;-Werror>"
  # GCC 12 reports impossible overlaps in std::string concatenation (its bug 105329).
  $<$<COMPILE_LANG_AND_ID:CXX,GNU>:-Wno-restrict>)
