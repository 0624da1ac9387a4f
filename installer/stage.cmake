# Lays out the files users get, once, for both the installer and the zip:
#   cmake -DSTAGE_DIR=<dir> -DPROGRAMS=<a;b;c> -DSKIN_DIR=<skin> [-DSTRIP=<strip>] -P stage.cmake
# Debug information stays in the build tree, and the skin's notes for skin
# authors (*.md) stay out.
file(REMOVE_RECURSE ${STAGE_DIR})
file(MAKE_DIRECTORY ${STAGE_DIR}/skin)
file(COPY ${PROGRAMS} DESTINATION ${STAGE_DIR})
file(COPY ${SKIN_DIR}/ DESTINATION ${STAGE_DIR}/skin PATTERN "*.md" EXCLUDE)
if(STRIP)
  foreach(program ${PROGRAMS})
    get_filename_component(name ${program} NAME)
    execute_process(COMMAND ${STRIP} --strip-debug ${STAGE_DIR}/${name} COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()
