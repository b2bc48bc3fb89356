# Fails when the committed game tables differ from what the table generator writes, so the
# numbers live in the generator and nowhere else.
#   cmake -DGENERATOR=<rq_table_generator> -DASSETS=<assets folder> -DSCRATCH=<empty folder> -P check_tables.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 "${GENERATOR}" "${SCRATCH}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the table generator failed: ${status}")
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
if(count LESS 14)
  message(FATAL_ERROR "the table generator wrote only ${count} files")
endif()
if(stale)
  message(FATAL_ERROR "run the target regenerate_tables and commit: stale ${stale}")
endif()
message(STATUS "${count} generated files match the committed ones")
