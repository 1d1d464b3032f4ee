# The sources' layout: every tracked C++ file as .clang-format lays it out (`make format`).
add_test(NAME source_layout COMMAND ${CMAKE_SOURCE_DIR}/scripts/format.sh --check)
