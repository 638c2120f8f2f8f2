# The languages the game ships besides English. Each gettext catalog assets/lang/<code>.po is
# checked by msgfmt --check (header, plural forms, the placeholders of brace-format entries),
# then tools/lang/pack_language.py writes the language's one file, lang/<code>.lang: its texts in
# the compact form the game reads and a Noto font cut down to the glyphs they use (Debian's
# fonts-noto-core for Latin and Cyrillic, fonts-noto-cjk for Japanese, Korean and Chinese; English
# keeps the packaged font). The file is copied to assets/lang/ beside the .po, where the desktop
# game and the tests read it; the web build serves it beside the page, fetched when shown.
# Written in the build tree first, so that builds of other presets running at the same time
# never see a half-written file.
set(PUZZLE_LANGUAGES es pt_BR fr de it ru tr id ja ko zh_CN)
# Each language's name in itself, as kLanguages in game/shared/Translator.hpp gives it: the menu's
# language button shows it, so its glyphs go into the file.
set(PUZZLE_LANGUAGE_NAME_es "Español")
set(PUZZLE_LANGUAGE_NAME_pt_BR "Português")
set(PUZZLE_LANGUAGE_NAME_fr "Français")
set(PUZZLE_LANGUAGE_NAME_de "Deutsch")
set(PUZZLE_LANGUAGE_NAME_it "Italiano")
set(PUZZLE_LANGUAGE_NAME_ru "Русский")
set(PUZZLE_LANGUAGE_NAME_tr "Türkçe")
set(PUZZLE_LANGUAGE_NAME_id "Bahasa Indonesia")
set(PUZZLE_LANGUAGE_NAME_ja "日本語")
set(PUZZLE_LANGUAGE_NAME_ko "한국어")
set(PUZZLE_LANGUAGE_NAME_zh_CN "简体中文")
set(PUZZLE_NOTO_LATIN /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf)
set(PUZZLE_NOTO_CJK /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc)
# The face of the CJK collection each language takes.
set(PUZZLE_CJK_FACE_ja 0)
set(PUZZLE_CJK_FACE_ko 1)
set(PUZZLE_CJK_FACE_zh_CN 2)
foreach(font IN ITEMS ${PUZZLE_NOTO_LATIN} ${PUZZLE_NOTO_CJK})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "No ${font}: run scripts/setup (fonts-noto-core, fonts-noto-cjk)")
  endif()
endforeach()
find_program(PUZZLE_MSGFMT msgfmt PATHS /usr/bin NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(PUZZLE_PACK_LANGUAGE ${PROJECT_SOURCE_DIR}/tools/lang/pack_language.py)

set(PUZZLE_CATALOGS)
foreach(code IN LISTS PUZZLE_LANGUAGES)
  set(po ${PROJECT_SOURCE_DIR}/assets/lang/${code}.po)
  set(mo ${CMAKE_BINARY_DIR}/lang/${code}.mo)
  set(built ${CMAKE_BINARY_DIR}/lang/${code}.lang)
  if(DEFINED PUZZLE_CJK_FACE_${code})
    set(font ${PUZZLE_NOTO_CJK})
    set(face ${PUZZLE_CJK_FACE_${code}})
  else()
    set(font ${PUZZLE_NOTO_LATIN})
    set(face 0)
  endif()
  add_custom_command(
    OUTPUT ${built}
    BYPRODUCTS ${PROJECT_SOURCE_DIR}/assets/lang/${code}.lang
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/lang
    COMMAND ${PUZZLE_MSGFMT} --check -o ${mo} ${po}
    COMMAND /usr/bin/python3 ${PUZZLE_PACK_LANGUAGE} ${mo} ${font} ${face}
      ${PUZZLE_LANGUAGE_NAME_${code}} ${built}.part
    COMMAND ${CMAKE_COMMAND} -E rename ${built}.part ${built}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${built}
      ${PROJECT_SOURCE_DIR}/assets/lang/${code}.lang
    DEPENDS ${po} ${PUZZLE_PACK_LANGUAGE}
    COMMENT "Checking the ${code} texts and writing their file"
    VERBATIM)
  list(APPEND PUZZLE_CATALOGS ${built})
endforeach()
add_custom_target(puzzle_texts ALL DEPENDS ${PUZZLE_CATALOGS})
