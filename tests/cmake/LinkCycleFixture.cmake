# A scratch project for the link-cycle check: a diamond of libraries (top
# links left and right, both link base, which lives in a subdirectory), and
# with -DCLOSE_CIRCLE=ON base linking top back, privately.
cmake_minimum_required(VERSION 3.22)
project(link_cycle_fixture C)
include("${CHECK_MODULE}")

file(WRITE "${CMAKE_BINARY_DIR}/empty.c" "")
file(WRITE "${CMAKE_BINARY_DIR}/sub/CMakeLists.txt" "
add_library(base STATIC \"${CMAKE_BINARY_DIR}/empty.c\")
if(CLOSE_CIRCLE)
  target_link_libraries(base PRIVATE top)
endif()
")
add_library(top STATIC "${CMAKE_BINARY_DIR}/empty.c")
add_library(left STATIC "${CMAKE_BINARY_DIR}/empty.c")
add_library(right INTERFACE)
target_link_libraries(top PUBLIC left right)
add_subdirectory("${CMAKE_BINARY_DIR}/sub" sub)
target_link_libraries(left PUBLIC base)
target_link_libraries(right INTERFACE base)

curbside_check_link_cycles()
