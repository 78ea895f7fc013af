# The web page: the start page index.html, q4.html with its scripts and style, and the
# program q4.js (the WebAssembly inside it, so that the folder also works opened from
# disk, where a page may not fetch files beside it), with a manifest, an icon and a
# service worker for use offline when served. Included by CMakeLists.txt when configured with emcmake.

set(Q4_WEB_DIR ${PROJECT_SOURCE_DIR}/src/platform/web)

# The program's own sources without the desktop's entry points and front ends (the shared
# drawing of platform/render/ stays: the canvas is scaled and the graphics page's texts are
# read as the desktop does), no printing command, and the frame PNG written without libpng.
file(GLOB_RECURSE Q4_WEB_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp)
list(FILTER Q4_WEB_SOURCES EXCLUDE REGEX "/src/(app|teacher)/")
list(FILTER Q4_WEB_SOURCES EXCLUDE REGEX "/src/platform/(window|terminal)/")
list(FILTER Q4_WEB_SOURCES EXCLUDE REGEX "/src/printer/command_printer\\.cpp$")
list(FILTER Q4_WEB_SOURCES EXCLUDE REGEX "/src/platform/png/")
# Nor the loaders of the desktop's modules.
list(FILTER Q4_WEB_SOURCES EXCLUDE REGEX "/src/platform/(window_module|png_module|module_places|module_file_check)\\.cpp$")
# The page's own entry point, and the end of a run that every front end shares.
list(APPEND Q4_WEB_SOURCES ${PROJECT_SOURCE_DIR}/src/app/web_main.cpp
  ${PROJECT_SOURCE_DIR}/src/app/run_to_end.cpp ${PROJECT_SOURCE_DIR}/src/app/resumable_run.cpp
  # For the reading of a fixed calendar time, as q4's SOURCE_DATE_EPOCH.
  ${PROJECT_SOURCE_DIR}/src/app/command_line.cpp)

# -O2 rather than CMake's -O3: a smaller program, built sooner, and no slower to use.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
add_executable(q4 ${Q4_WEB_SOURCES})
set_target_properties(q4 PROPERTIES SUFFIX ".js")
target_include_directories(q4 PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(q4 PRIVATE Q4_VERSION="${PROJECT_VERSION}")
# The dialogue ends every run by an exception; the key reads block through Asyncify,
# which unwinds and rewinds the C++ stack around each wait for the browser.
target_compile_options(q4 PRIVATE -fexceptions)
# Q4_WEB_ASYNCIFY=OFF builds a program that cannot wait for the student, only to measure
# what Asyncify costs (bench/web/page_load.sh --asyncify).
option(Q4_WEB_ASYNCIFY "Asyncify in the web build (OFF only to measure its size)" ON)
# The drawing, the pictures' text, the checks and the solver never wait for the student:
# Asyncify need not make them able to unwind (it would, as they are reached through
# calls it cannot follow).
set(Q4_WEB_NEVER_WAITS
  "q4::Raster::*" "q4::TextScreen::*" "q4::RasterCells::*" "q4::draw_*"
  "q4::write_page_png*" "q4::unit_actions_of_picture*" "q4::utf8_*" "q4::attr_dump*")
list(JOIN Q4_WEB_NEVER_WAITS "','" Q4_WEB_NEVER_WAITS)
if(Q4_WEB_ASYNCIFY)
  set(Q4_WEB_WAITS -sASYNCIFY=1 "-sASYNCIFY_IMPORTS=['q4w_wait']" -sASYNCIFY_STACK_SIZE=262144
    "-sASYNCIFY_REMOVE=['${Q4_WEB_NEVER_WAITS}']")
else()
  set(Q4_WEB_WAITS -sERROR_ON_UNDEFINED_SYMBOLS=1)
endif()
set(Q4_WEB_LINK
  -fexceptions
  ${Q4_WEB_WAITS}
  -sSINGLE_FILE=1
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']"
  # SHELL: keeps the second --js-library, which CMake would fold into the first.
  "SHELL:--js-library ${Q4_WEB_DIR}/q4_library.js"
  "SHELL:--js-library ${Q4_WEB_DIR}/course_library.js")
target_link_options(q4 PRIVATE ${Q4_WEB_LINK})
set_property(TARGET q4 APPEND PROPERTY LINK_DEPENDS ${Q4_WEB_DIR}/q4_library.js
  ${Q4_WEB_DIR}/course_library.js)

# The page beside the program, copied whenever it changes: the start page, the program's
# page with its script, style and text mirror, the manifest and the package's icon.
set(Q4_WEB_PAGE)
set(Q4_WEB_FILES index.html q4.html q4-page.js q4-mirror.js q4-layout.css q4.webmanifest
  q4-journal-store.js q4-course.js)
foreach(page_file ${Q4_WEB_FILES})
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${page_file}
    COMMAND ${CMAKE_COMMAND} -E copy ${Q4_WEB_DIR}/${page_file} ${CMAKE_BINARY_DIR}/${page_file}
    DEPENDS ${Q4_WEB_DIR}/${page_file})
  list(APPEND Q4_WEB_PAGE ${CMAKE_BINARY_DIR}/${page_file})
endforeach()
foreach(icon q4.svg:q4-icon.svg q4-128.png:q4-icon-128.png)
  string(REPLACE ":" ";" icon ${icon})
  list(GET icon 0 from)
  list(GET icon 1 to)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${to}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/${from} ${CMAKE_BINARY_DIR}/${to}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${from})
  list(APPEND Q4_WEB_PAGE ${CMAKE_BINARY_DIR}/${to})
  list(APPEND Q4_WEB_FILES ${to})
endforeach()
# The service worker that keeps all of them and the program for use offline, its cache
# named by their content.
list(APPEND Q4_WEB_FILES q4.js)
list(JOIN Q4_WEB_FILES "," Q4_WEB_FILE_NAMES)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/q4-sw.js
  COMMAND ${CMAKE_COMMAND} -DDIR=${CMAKE_BINARY_DIR} -DFILES=${Q4_WEB_FILE_NAMES}
    -DTEMPLATE=${Q4_WEB_DIR}/q4-sw.js.in -DOUT=${CMAKE_BINARY_DIR}/q4-sw.js
    -P ${PROJECT_SOURCE_DIR}/cmake/web_cache_name.cmake
  DEPENDS q4 ${Q4_WEB_PAGE} ${Q4_WEB_DIR}/q4-sw.js.in ${PROJECT_SOURCE_DIR}/cmake/web_cache_name.cmake)
add_custom_target(q4_page ALL DEPENDS ${Q4_WEB_PAGE} ${CMAKE_BINARY_DIR}/q4-sw.js)
set_target_properties(q4 PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The learning-platform packages: SCORM 1.2 and 2004 (4th edition), each for the exam and
# for practice, with the page's files and the program.
set(Q4_SCORM_PACKAGES)
# The list as one argument of the command (a ";" would split it).
string(REPLACE ";" "," Q4_SCORM_FILES "${Q4_WEB_FILES}")
foreach(version 1.2 2004)
  string(REPLACE "." "" short ${version})
  foreach(practice 0 1)
    set(name q4-scorm${short})
    if(practice)
      string(APPEND name -practice)
    endif()
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${name}.zip
      COMMAND ${CMAKE_COMMAND} -DVERSION=${version} -DPRACTICE=${practice}
        -DSOURCE=${CMAKE_BINARY_DIR} -DFILES=${Q4_SCORM_FILES}
        -DOUT=${CMAKE_BINARY_DIR}/${name}.zip -DWORK=${CMAKE_BINARY_DIR}/${name}
        -P ${PROJECT_SOURCE_DIR}/cmake/scorm_package.cmake
      DEPENDS ${Q4_WEB_PAGE} q4 ${PROJECT_SOURCE_DIR}/cmake/scorm_package.cmake
      COMMENT "Packing ${name}.zip")
    list(APPEND Q4_SCORM_PACKAGES ${CMAKE_BINARY_DIR}/${name}.zip)
  endforeach()
endforeach()
add_custom_target(q4_scorm ALL DEPENDS ${Q4_SCORM_PACKAGES})
