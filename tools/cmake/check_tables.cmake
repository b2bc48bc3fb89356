# Fails when committed generated content (the game tables, the board content, the tutorial
# scripts) differs from what its generator writes, so the numbers and texts live in the generator
# and nowhere else.
#   cmake -DGENERATOR=<generator> -DASSETS=<assets folder> -DSCRATCH=<empty folder> -P check_tables.cmake
# Optional: -DMIN_FILES=<fewest files the generator writes> -DREGENERATE=<the target that rewrites them>.
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED MIN_FILES)
  set(MIN_FILES 14)
endif()
if(NOT DEFINED REGENERATE)
  set(REGENERATE regenerate_tables)
endif()
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 "${GENERATOR}" "${SCRATCH}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the generator failed: ${status}")
endif()
file(GLOB_RECURSE written RELATIVE "${SCRATCH}" "${SCRATCH}/*")
set(stale "")
foreach(file IN LISTS written)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${SCRATCH}/${file}" "${ASSETS}/${file}"
                  RESULT_VARIABLE different)
  if(different)
    list(APPEND stale "${file}")
  endif()
endforeach()
list(LENGTH written count)
if(count LESS MIN_FILES)
  message(FATAL_ERROR "the generator wrote only ${count} files")
endif()
if(stale)
  message(FATAL_ERROR "run the target ${REGENERATE} and commit: stale ${stale}")
endif()
message(STATUS "${count} generated files match the committed ones")
