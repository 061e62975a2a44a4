# The page: build-web/index.html with index.js, index.wasm and index.data (the baked
# assets, preloaded into the page's file system at / — scenes under /assets, the atlas and
# the OGG sounds under /gen).
set_target_properties(samosa PROPERTIES OUTPUT_NAME index SUFFIX ".html")
set(_shell ${CMAKE_SOURCE_DIR}/web/shell.html)
# The page's own runtime (sound, a hidden tab, a lost context, touches), ahead of the game's code.
set(_runtime ${CMAKE_SOURCE_DIR}/web/page-runtime.js)
# The link packs the baked assets: it reruns when any of them changed (bake-assets touches
# only files whose bytes changed).
file(GLOB_RECURSE _baked CONFIGURE_DEPENDS ${SAMOSA_WEB_ASSETS}/*)
set_property(TARGET samosa APPEND PROPERTY LINK_DEPENDS ${_shell} ${_runtime} ${_baked})
target_link_options(samosa PRIVATE
  --shell-file ${_shell}
  --pre-js ${_runtime}
  -sMINIFY_HTML=0
  --preload-file ${SAMOSA_WEB_ASSETS}@/
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  # SDL's audio calls these from its JavaScript; the linker does not see that on its own.
  # (A file, because the '$' in their names does not survive make and the shell.)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json
  "-sEXPORTED_RUNTIME_METHODS=['FS']"
  -sDISABLE_EXCEPTION_CATCHING=0)
