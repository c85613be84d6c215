# Other people's code, all of it from Debian's packages (scripts/install-packages, scripts/fetch-tinyxml2).

set(tinyxml2_dir ${PROJECT_SOURCE_DIR}/build/deps/tinyxml2)
add_library(tinyxml2 STATIC EXCLUDE_FROM_ALL ${tinyxml2_dir}/tinyxml2.cpp)
target_include_directories(tinyxml2 SYSTEM PUBLIC ${tinyxml2_dir})

# Only stb's own folder: the host's other headers must stay off the cross compiler's path.
find_path(STB_DIR stb_vorbis.h PATHS /usr/include/stb NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_library(stb INTERFACE)
target_include_directories(stb SYSTEM INTERFACE ${STB_DIR})

if(VEIL_CHECKED)
  find_path(GTEST_DIR src/gtest-all.cc PATHS /usr/src/googletest/googletest NO_DEFAULT_PATH
            NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  add_library(gtest STATIC ${GTEST_DIR}/src/gtest-all.cc ${GTEST_DIR}/src/gtest_main.cc)
  target_include_directories(gtest SYSTEM PUBLIC ${GTEST_DIR}/include PRIVATE ${GTEST_DIR})
endif()
