# format-check: every C++ file of the project must be as the pinned clang-format
# leaves it. format: rewrites them so. The version is pinned because clang-format's
# output changes between releases.
find_program(XSSJ_CLANG_FORMAT NAMES clang-format-14)
if(NOT XSSJ_CLANG_FORMAT)
  message(STATUS "clang-format-14 not found: no format-check target")
  return()
endif()
file(GLOB_RECURSE xssj_format_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h
  ${PROJECT_SOURCE_DIR}/tools/*.cpp ${PROJECT_SOURCE_DIR}/tools/*.h
  ${PROJECT_SOURCE_DIR}/tests/*.cpp ${PROJECT_SOURCE_DIR}/tests/*.h)
add_custom_target(format-check
  COMMAND ${XSSJ_CLANG_FORMAT} --dry-run --Werror ${xssj_format_sources}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Checking the format of the sources with clang-format-14"
  VERBATIM)
add_custom_target(format
  COMMAND ${XSSJ_CLANG_FORMAT} -i ${xssj_format_sources}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  VERBATIM)
