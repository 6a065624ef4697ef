# Fails when a source includes a layer it must not know. Run by ctest (test "layers") as
#   cmake -DROOT=<checkout> -P cmake/CheckLayers.cmake
# Each rule: the folder it covers, folders inside it that are exempt, the include prefixes it may
# not use, and why. Includes are matched as written ("game/battle/..." or <SDL2/...>).

set(rules
    "engine||game/|the engine has no game words"
    "game/cards||game/battle/,game/weapons/,game/turns/|card data is read by the battle, never the reverse"
    "game|game/shell,game/scenes|game/shell/,game/scenes/|the shell and the scene builders sit on top: nothing below includes them"
    "game||SDL,box2d/|game code talks to the engine, never to SDL or Box2D")

cmake_policy(SET CMP0007 NEW)
if(NOT ROOT)
  message(FATAL_ERROR "CheckLayers: pass -DROOT=<checkout>")
endif()

set(faults 0)
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 exempt)
  list(GET parts 2 banned)
  list(GET parts 3 why)
  string(REPLACE "," ";" exempt "${exempt}")
  string(REPLACE "," ";" banned "${banned}")
  file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  if(NOT sources)
    message(SEND_ERROR "CheckLayers: no sources under ${folder} (was it moved?)")
    math(EXPR faults "${faults} + 1")
  endif()
  foreach(source IN LISTS sources)
    set(skip FALSE)
    foreach(e IN LISTS exempt)
      string(FIND "${source}" "${e}/" at)
      if(at EQUAL 0)
        set(skip TRUE)
      endif()
    endforeach()
    if(skip)
      continue()
    endif()
    file(STRINGS "${ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" path "${line}")
      foreach(prefix IN LISTS banned)
        string(FIND "${path}" "${prefix}" at)
        if(at EQUAL 0)
          message(SEND_ERROR "${source} includes ${path}: ${why}")
          math(EXPR faults "${faults} + 1")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "CheckLayers: ${faults} include(s) cross a layer")
endif()
