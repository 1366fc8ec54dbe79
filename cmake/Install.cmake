# Installs the atlas like a desktop program:
#   bin/            the program (as kestrel-atlas) and every program a folder lists in the
#                   global property ATLAS_INSTALL_PROGRAMS (the guided tour, when it exists)
#   lib/kestrel-atlas/   every shared library or module built under modules/ and every one
#                   listed in ATLAS_INSTALL_MODULES
#   share/kestrel-atlas/ the data set: build/data once ./run has built it, or the folder named
#                   by ATLAS_INSTALL_DATA at install time
#   share/applications, share/metainfo, share/icons/hicolor, share/man/man1
# Components: "program" (everything but the data set) and "data".

include(GNUInstallDirs)

set(ATLAS_APP_ID org.kestrel_atlas.KestrelAtlas)
set(ATLAS_DESKTOP_SOURCES ${PROJECT_SOURCE_DIR}/res/desktop)
set(ATLAS_ICON_SIZES 16 22 24 32 48 64 128 256)

if(TARGET atlas)
  install(PROGRAMS $<TARGET_FILE:atlas> DESTINATION ${CMAKE_INSTALL_BINDIR}
          RENAME kestrel-atlas COMPONENT program)
endif()

get_property(atlas_programs GLOBAL PROPERTY ATLAS_INSTALL_PROGRAMS)
foreach(program ${atlas_programs})
  install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
endforeach()

# Collects the library targets of a folder tree.
function(atlas_library_targets dir out)
  set(found)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
      list(APPEND found ${t})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    atlas_library_targets(${sub} sub_found)
    list(APPEND found ${sub_found})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

set(atlas_modules)
if(EXISTS ${PROJECT_SOURCE_DIR}/modules/CMakeLists.txt)
  atlas_library_targets(${PROJECT_SOURCE_DIR}/modules atlas_modules)
endif()
get_property(listed_modules GLOBAL PROPERTY ATLAS_INSTALL_MODULES)
list(APPEND atlas_modules ${listed_modules})
list(REMOVE_DUPLICATES atlas_modules)
foreach(module ${atlas_modules})
  install(TARGETS ${module} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/kestrel-atlas
          COMPONENT program)
endforeach()

install(FILES ${ATLAS_DESKTOP_SOURCES}/${ATLAS_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT program)
install(FILES ${ATLAS_DESKTOP_SOURCES}/${ATLAS_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT program)
install(FILES ${ATLAS_DESKTOP_SOURCES}/kestrel-atlas.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)

# The icon at every size the desktop asks for, drawn from the one SVG beside the desktop entry.
find_program(ATLAS_RSVG_CONVERT rsvg-convert REQUIRED)
set(icon_source ${ATLAS_DESKTOP_SOURCES}/${ATLAS_APP_ID}.svg)
set(icon_pngs)
foreach(size ${ATLAS_ICON_SIZES})
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${ATLAS_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${ATLAS_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${icon_source}
    DEPENDS ${icon_source} VERBATIM)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          COMPONENT program)
endforeach()
add_custom_target(atlas_icons ALL DEPENDS ${icon_pngs})
install(FILES ${icon_source} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        COMPONENT program)

# The data set is looked for when installing, not when configuring: ./run builds it later.
install(CODE "
  set(data \"\$ENV{ATLAS_INSTALL_DATA}\")
  if(NOT data)
    set(data \"${CMAKE_BINARY_DIR}/data\")
  endif()
  if(EXISTS \"\${data}/orb.ini\")
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/kestrel-atlas\"
         TYPE DIRECTORY FILES \"\${data}/\")
  else()
    message(STATUS \"No data set in \${data} (./run builds one): share/kestrel-atlas left out\")
  endif()
" COMPONENT data)
