# The page of the browser build: the game's wasm, its packed content, and the
# shell (web/): loading screen, manifest, icons and the service worker.
function(curbside_web_page target)
  set(out "${CMAKE_BINARY_DIR}/page")
  set(gen "${CURBSIDE_NATIVE_GENERATED_DIR}")
  if(NOT EXISTS "${gen}/resources")
    message(FATAL_ERROR "web: no generated content in ${gen}; build a native tree first "
                        "(scripts/build curbside_assets curbside_fonts), or set CURBSIDE_NATIVE_GENERATED_DIR")
  endif()
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME curbside RUNTIME_OUTPUT_DIRECTORY "${out}" SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web -sEXIT_RUNTIME=0
    -sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency,ccall]
    # htons and ntohs: emscripten 3.1.6's socket calls need them exported.
    -sEXPORTED_FUNCTIONS=[_main,_curbside_set_online,_curbside_set_tilt,_curbside_frames,_curbside_step,_curbside_script_finished,_curbside_scene,_curbside_stored,_curbside_can_save,_htons,_ntohs]
    -lopenal -lidbfs.js
    "--pre-js=${CMAKE_SOURCE_DIR}/web/pre.js"
    # What the scenes read: the assets and the generated pictures, sounds and
    # fonts (not the desktop icons, which the manifest links instead).
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets"
    "--preload-file=${gen}/resources@/generated/resources"
    "--exclude-file=*.md")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js")
  set(shell index.html sw.js manifest.webmanifest)
  set(copies)
  foreach(f IN LISTS shell)
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/${f}" "${out}/${f}")
  endforeach()
  foreach(n 128 256 512)  # sizes tools/assetgen draws, named in the manifest
    list(APPEND copies COMMAND ${CMAKE_COMMAND} -E copy
         "${gen}/icons/hicolor/${n}x${n}/apps/curbside.png" "${out}/icon-${n}.png")
  endforeach()
  add_custom_command(TARGET ${target} POST_BUILD ${copies} VERBATIM)
endfunction()
