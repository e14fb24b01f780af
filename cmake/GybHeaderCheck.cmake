# Every header of a library compiled on its own, twice in a row, as the only lines of a source
# file: a header that uses a name it neither includes nor declares, or that has no include guard,
# fails the build, where the batched builds (several sources as one unit) hide it. Each header is
# an object of its own in the build graph, so the build tool schedules the check beside the rest
# of the build, and a header compiles again only when a file it reads changed.
#
# gyb_header_check(<library> <header>...): the headers (absolute paths below the source root) are
# compiled with the library's include folders and definitions, unoptimised and without debug
# information or sanitizers: only whether the header compiles is asked.
function(gyb_header_check library)
  set(sources "")
  foreach(header ${ARGN})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${header})
    set(source ${CMAKE_BINARY_DIR}/header-check/${relative}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${relative}\"\n#include \"${relative}\"\n")
    list(APPEND sources ${source})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_library(${library}_headers OBJECT ${sources})
  set_target_properties(${library}_headers PROPERTIES UNITY_BUILD OFF)
  get_target_property(type ${library} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${library}_headers PRIVATE ${library})
  else()
    # The library's own folders and definitions, private ones too, without waiting for it to be
    # built, as linking it would.
    target_include_directories(${library}_headers PRIVATE
      $<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${library}_headers PRIVATE
      $<TARGET_PROPERTY:${library},COMPILE_DEFINITIONS>)
  endif()
  target_compile_options(${library}_headers PRIVATE -O0 -g0 -fno-sanitize=all)
endfunction()
