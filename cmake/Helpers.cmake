# An optional second argument names the folder's build directory.
function(rq_add_subdirectory_if_present dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir} ${ARGN})
  endif()
endfunction()

# A part of the build that is left out for now: a note here, an error on CI (the environment
# variable CI set), where nothing may be left out unseen.
function(rq_skip_or_fail_on_ci message)
  if(NOT "$ENV{CI}" STREQUAL "")
    message(FATAL_ERROR "${message} (CI is set: nothing may be left out)")
  endif()
  message(STATUS "${message}")
endfunction()

function(rq_target_defaults target)
  target_compile_options(${target} PRIVATE ${RQ_WARNING_FLAGS})
endfunction()

# Collects the .cpp files below a folder; CONFIGURE_DEPENDS re-globs on every build,
# so adding a file never needs an edit to a CMakeLists shared with other folders.
function(rq_glob_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# One library per system folder, or one over several folders:
# rq_library(NAME FOLDER... [EXCLUDE regex] DEPS ...)
# Skipped (with no target) while its folders have no sources yet.
function(rq_library name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPS" ${ARGN})
  set(sources)
  foreach(folder IN LISTS ARG_UNPARSED_ARGUMENTS)
    rq_glob_sources(found ${folder})
    list(APPEND sources ${found})
  endforeach()
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT sources)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  set(deps)
  foreach(dep IN LISTS ARG_DEPS)
    if(TARGET ${dep} OR dep MATCHES "::")
      list(APPEND deps ${dep})
    endif()
  endforeach()
  target_link_libraries(${name} PUBLIC ${deps})
  rq_target_defaults(${name})
endfunction()
