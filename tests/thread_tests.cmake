# The tests that touch the audio mixer's thread, in a program of their own built from the
# few sources they run, so that the tsan preset builds little more than them:
# ThreadSanitizer reports any access to the mixer that its lock does not cover.
enable_testing()
find_package(GTest REQUIRED)
set(thread_sources tests/engine/audio/mixer_thread_test.cpp engine/audio/mixer.cpp)
if(TAGALONG_DESKTOP)
  list(APPEND thread_sources tests/engine/host/sdl/audio_device_test.cpp engine/host/sdl/audio_device.cpp)
endif()
add_executable(tagalong_thread_tests ${thread_sources})
target_include_directories(tagalong_thread_tests PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(tagalong_thread_tests PRIVATE GTest::gtest GTest::gtest_main)
if(TAGALONG_DESKTOP)
  target_link_libraries(tagalong_thread_tests PRIVATE SDL2::SDL2)
endif()
include(GoogleTest)
gtest_discover_tests(tagalong_thread_tests DISCOVERY_TIMEOUT 60)
