# The layers by their includes: platform/ sees only itself and its rooms only what lies below
# them (formats, then gl, then sdl; the keys, with their way in from SDL below sdl; recording
# and threads on formats; machine on the platform alone), shared/ the platform and its keys,
# world/ the shared base and the platform, the game (game/ and ui/) the world and below with
# the machine's facts and the threads, its program game/main.cpp the SDL window and the OpenGL
# device too, editor/ the world and below, and only editor/qt/ the OpenGL device; tools/ all of
# them but editor/qt/. A room that is no layer of its own (platform/device/, world/objects/,
# editor/forms/, editor/qt/keys/ ...) sees what the layer that holds it sees.
add_test(NAME layering_includes
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_CURRENT_SOURCE_DIR}/layering/check_includes.cmake)
add_test(NAME layering_check_catches_every_form
  COMMAND ${CMAKE_COMMAND} -DCHECK=${CMAKE_CURRENT_SOURCE_DIR}/layering/check_includes.cmake
          -DTREE=${CMAKE_CURRENT_BINARY_DIR}/layering_tree -P ${CMAKE_CURRENT_SOURCE_DIR}/layering/check_includes_test.cmake)
