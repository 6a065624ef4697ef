# The browser build of the tidebreak executable: tidebreak.js + tidebreak.wasm + tidebreak.data
# (fonts and content, downloaded beside the code), saves in IndexedDB, served with web/index.html.
set(web_dir ${CMAKE_SOURCE_DIR}/web)
target_sources(tidebreak PRIVATE ${CMAKE_SOURCE_DIR}/app/WebPage.cpp)
# SDL's emscripten backends need two JavaScript helpers that nothing else pulls in; an @file,
# because CMake and Ninja would mangle the dollar signs.
set(web_funcs ${CMAKE_BINARY_DIR}/web-library-funcs.json)
file(WRITE ${web_funcs} "[\"$autoResumeAudioContext\",\"$dynCall\"]")
set(font_dir /usr/share/fonts/truetype/dejavu)
# SHELL: keeps each "--preload-file X" pair together (CMake would fold the repeated flags).
set(web_files "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content")
foreach(face DejaVuSans DejaVuSans-Bold DejaVuSans-Oblique DejaVuSans-BoldOblique)
  list(APPEND web_files "SHELL:--preload-file ${font_dir}/${face}.ttf@${font_dir}/${face}.ttf")
endforeach()
target_link_options(tidebreak PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_funcs}
  -sEXPORTED_RUNTIME_METHODS=[FS,ccall,UTF8ToString]
  -lidbfs.js --pre-js ${web_dir}/pre.js ${web_files})
set_property(TARGET tidebreak APPEND PROPERTY LINK_DEPENDS ${web_dir}/pre.js)
add_custom_command(TARGET tidebreak POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/index.html $<TARGET_FILE_DIR:tidebreak>/index.html)
