# A group of translation files and the sources their texts come from. `update_translations` refreshes
# every group's files from its sources; the translations test (tests/translations) runs the same
# refresh on copies and fails on a French text left unfinished.
set(BZK_TRANSLATION_GROUPS_DIR ${CMAKE_BINARY_DIR}/translation-groups)
if(NOT TARGET update_translations)
  add_custom_target(update_translations)
endif()

function(bzk_translation_group)
  cmake_parse_arguments(ARG "" "GROUP" "TS_FILES;SOURCES" ${ARGN})
  set(sources ${BZK_TRANSLATION_GROUPS_DIR}/${ARG_GROUP}.sources)
  list(JOIN ARG_SOURCES "\n" lines)
  file(WRITE ${sources} "${lines}\n")
  list(JOIN ARG_TS_FILES "\n" lines)
  file(WRITE ${BZK_TRANSLATION_GROUPS_DIR}/${ARG_GROUP}.ts "${lines}\n")
  add_custom_target(update_translations_${ARG_GROUP}
    COMMAND Qt6::lupdate -locations none -no-obsolete @${sources} -ts ${ARG_TS_FILES} VERBATIM)
  add_dependencies(update_translations update_translations_${ARG_GROUP})
endfunction()
