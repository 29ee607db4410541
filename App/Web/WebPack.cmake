# What the web build packs into brackwall.data, made small for a phone's first load: the assets
# as they are, except the sounds, encoded as Ogg Vorbis from the WAVs the desktop plays, and the
# two fonts the renderer draws with, cut down to the characters the game can show. Each file is
# made under the build's pack/ folder when its source changes.
#
# Sets web_pack_options (the packager's options, for the link) and web_pack_files (the files they
# pack, which the link depends on).

find_program(BRACKWALL_OGGENC oggenc REQUIRED)          # vorbis-tools
find_program(BRACKWALL_PYFTSUBSET pyftsubset REQUIRED)  # fonttools
set(web_pack "${CMAKE_CURRENT_BINARY_DIR}/pack")

# Vorbis quality 5: about 45 kbit/s for the 22 kHz music, where the effects keep their attack and
# the tune its highs on a phone's speaker; the six sounds take 0.4 MB instead of 2.9 MB. The fixed
# stream serial number makes the same file from the same sound.
set(web_sound_quality 5)

set(web_pack_files)
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}/Assets" "${PROJECT_SOURCE_DIR}/Assets/*")
foreach(asset IN LISTS web_assets)
  set(source "${PROJECT_SOURCE_DIR}/Assets/${asset}")
  if(asset MATCHES "\\.wav$")
    string(REGEX REPLACE "\\.wav$" ".ogg" packed "${web_pack}/assets/${asset}")
    get_filename_component(folder "${packed}" DIRECTORY)
    add_custom_command(OUTPUT "${packed}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${folder}"
      COMMAND "${BRACKWALL_OGGENC}" --quiet --quality ${web_sound_quality} --serial 1 --output "${packed}" "${source}"
      DEPENDS "${source}"
      COMMENT "Encoding Assets/${asset} as Ogg Vorbis" VERBATIM)
  else()
    set(packed "${web_pack}/assets/${asset}")
    add_custom_command(OUTPUT "${packed}"
      COMMAND "${CMAKE_COMMAND}" -E copy "${source}" "${packed}"
      DEPENDS "${source}" VERBATIM)
  endif()
  list(APPEND web_pack_files "${packed}")
endforeach()
# An asset removed or renamed since the last build leaves its old copy behind: not packed.
file(GLOB_RECURSE web_pack_stale "${web_pack}/assets/*")
if(web_pack_stale)
  list(REMOVE_ITEM web_pack_stale ${web_pack_files})
endif()
if(web_pack_stale)
  file(REMOVE ${web_pack_stale})
endif()
set(web_pack_options "SHELL:--preload-file ${web_pack}/assets@/Assets")

# The fonts at the paths the renderer reads them from. Text (DejaVu Sans Bold) gets printable
# ASCII, Latin-1 and the typographic marks a product's texts may hold (dashes, quotes, bullet,
# ellipsis, euro, trade mark); the debug text's atlas (DejaVu Sans Mono Bold) draws printable
# ASCII alone. A character outside the set shows the font's box for a missing glyph, as one that
# DejaVu lacks (Japanese, Chinese) does on the desktop. The kerning pairs stay: the font library
# reads them from the old kern table.
set(web_font_folder /usr/share/fonts/truetype/dejavu)
set(web_font_DejaVuSans-Bold "U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-2019,U+201C-201D,U+2022,U+2026,U+20AC,U+2122,U+FFFD")
set(web_font_DejaVuSansMono-Bold "U+0020-007E")
foreach(font DejaVuSans-Bold DejaVuSansMono-Bold)
  set(source "${web_font_folder}/${font}.ttf")
  set(packed "${web_pack}/fonts/${font}.ttf")
  add_custom_command(OUTPUT "${packed}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${web_pack}/fonts"
    COMMAND "${BRACKWALL_PYFTSUBSET}" "${source}" "--unicodes=${web_font_${font}}" --notdef-outline --legacy-kern
            --drop-tables+=FFTM "--output-file=${packed}"
    DEPENDS "${source}"
    COMMENT "Cutting ${font} down to the characters the game draws" VERBATIM)
  list(APPEND web_pack_files "${packed}")
  list(APPEND web_pack_options "SHELL:--preload-file ${packed}@${source}")
endforeach()

add_custom_target(brackwall_pack DEPENDS ${web_pack_files})
