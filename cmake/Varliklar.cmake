# Third-party assets taken from node_modules at build time (pinned by package-lock.json):
# the solid icon font of Font Awesome 6 Free with its glyph-name table, embedded in the
# toolkit as a Qt resource, and the language flags of flag-icons, written as
# varliklar/bayraklar/{kod}.svg into the build folder (the program's build copies them
# beside itself).

set(TARVELO_NODE_MODULES ${PROJECT_SOURCE_DIR}/node_modules CACHE PATH
    "The npm packages (icon font, flags) installed by scripts/kurulum.sh")
set(NODE_KLASORU ${TARVELO_NODE_MODULES})
set(FA_KLASORU ${NODE_KLASORU}/@fortawesome/fontawesome-free)
set(BAYRAK_KLASORU ${NODE_KLASORU}/flag-icons/flags/4x3)
if(NOT EXISTS ${FA_KLASORU}/webfonts/fa-solid-900.ttf OR NOT EXISTS ${FA_KLASORU}/metadata/icon-families.json
   OR NOT EXISTS ${BAYRAK_KLASORU}/tr.svg)
  message(FATAL_ERROR "The icon font and the flags are missing from ${NODE_KLASORU}: "
                      "run scripts/kurulum.sh first (it installs the pinned npm packages).")
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# varliklari_ekle(target): the icon font, its licence and the glyph table for `target`.
function(varliklari_ekle hedef)
  set(tablo ${CMAKE_CURRENT_BINARY_DIR}/ikon_tablosu.inc)
  add_custom_command(OUTPUT ${tablo}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/cmake/ikon_tablosu.py
            ${FA_KLASORU}/metadata/icon-families.json ${tablo}
    DEPENDS ${PROJECT_SOURCE_DIR}/cmake/ikon_tablosu.py ${FA_KLASORU}/metadata/icon-families.json
    COMMENT "Glyph-name table of the icon font" VERBATIM)
  target_sources(${hedef} PRIVATE ${tablo})
  set_source_files_properties(${tablo} PROPERTIES HEADER_FILE_ONLY ON)

  # The font and its licence travel together in the resource.
  set(yazi_tipi ${CMAKE_CURRENT_BINARY_DIR}/ikon_yazi_tipi)
  configure_file(${FA_KLASORU}/webfonts/fa-solid-900.ttf ${yazi_tipi}/fa-solid-900.ttf COPYONLY)
  configure_file(${FA_KLASORU}/LICENSE.txt ${yazi_tipi}/LICENSE.txt COPYONLY)
  qt_add_resources(${hedef} ikon_yazi_tipi PREFIX /ikonlar BASE ${yazi_tipi}
    FILES ${yazi_tipi}/fa-solid-900.ttf ${yazi_tipi}/LICENSE.txt)

  # The arrows of combo and spin boxes: Qt draws no triangle from transparent borders.
  file(GLOB oklar ${PROJECT_SOURCE_DIR}/app/ui/tema_oklari/*.svg)
  qt_add_resources(${hedef} tema_oklari PREFIX /tema BASE ${PROJECT_SOURCE_DIR}/app/ui/tema_oklari FILES ${oklar})

  # Flags: one per interface language; the mapping from language to country is ours.
  set(eslesme "tr=tr" "en=gb" "bg=bg" "bs=ba" "hr=hr" "sr=rs" "mk=mk" "sq=al" "ro=ro"
              "pl=pl" "de=de" "ar=ma")
  set(cikti ${CMAKE_BINARY_DIR}/varliklar/bayraklar)
  set(bayraklar)
  foreach(cift ${eslesme})
    string(REPLACE "=" ";" cift ${cift})
    list(GET cift 0 dil)
    list(GET cift 1 ulke)
    add_custom_command(OUTPUT ${cikti}/${dil}.svg
      COMMAND ${CMAKE_COMMAND} -E copy ${BAYRAK_KLASORU}/${ulke}.svg ${cikti}/${dil}.svg
      DEPENDS ${BAYRAK_KLASORU}/${ulke}.svg VERBATIM)
    list(APPEND bayraklar ${cikti}/${dil}.svg)
  endforeach()
  add_custom_command(OUTPUT ${cikti}/LICENSE
    COMMAND ${CMAKE_COMMAND} -E copy ${NODE_KLASORU}/flag-icons/LICENSE ${cikti}/LICENSE
    DEPENDS ${NODE_KLASORU}/flag-icons/LICENSE VERBATIM)
  # Both licences also travel beside the program with the assets.
  configure_file(${FA_KLASORU}/LICENSE.txt ${CMAKE_BINARY_DIR}/varliklar/lisanslar/fontawesome-free.txt COPYONLY)
  configure_file(${NODE_KLASORU}/flag-icons/LICENSE ${CMAKE_BINARY_DIR}/varliklar/lisanslar/flag-icons.txt COPYONLY)
  add_custom_target(tarvelo_bayraklar DEPENDS ${bayraklar} ${cikti}/LICENSE)
  add_dependencies(${hedef} tarvelo_bayraklar)
  target_compile_definitions(${hedef} PUBLIC TARVELO_DERLEME_VARLIKLAR="${CMAKE_BINARY_DIR}/varliklar")
endfunction()
