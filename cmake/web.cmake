# The web page: q4.html, its script q4-page.js and the program q4.js (the WebAssembly
# inside it, so that the folder also works opened from disk, where a page may not fetch
# files beside it). Included by CMakeLists.txt when configured with emcmake.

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
  ${PROJECT_SOURCE_DIR}/src/app/run_to_end.cpp)

# -O2 rather than CMake's -O3: a smaller program, built sooner, and no slower to use.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
add_executable(q4 ${Q4_WEB_SOURCES})
set_target_properties(q4 PROPERTIES SUFFIX ".js")
target_include_directories(q4 PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(q4 PRIVATE Q4_VERSION="${PROJECT_VERSION}")
# The dialogue ends every run by an exception; the key reads block through Asyncify,
# which unwinds and rewinds the C++ stack around each wait for the browser.
target_compile_options(q4 PRIVATE -fexceptions)
set(Q4_WEB_LINK
  -fexceptions
  -sASYNCIFY=1
  "-sASYNCIFY_IMPORTS=['q4w_wait']"
  -sASYNCIFY_STACK_SIZE=262144
  -sSINGLE_FILE=1
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']"
  --js-library ${Q4_WEB_DIR}/q4_library.js)
target_link_options(q4 PRIVATE ${Q4_WEB_LINK})
set_property(TARGET q4 APPEND PROPERTY LINK_DEPENDS ${Q4_WEB_DIR}/q4_library.js)

# The page beside the program, copied whenever it changes.
set(Q4_WEB_PAGE)
foreach(page_file q4.html q4-page.js)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${page_file}
    COMMAND ${CMAKE_COMMAND} -E copy ${Q4_WEB_DIR}/${page_file} ${CMAKE_BINARY_DIR}/${page_file}
    DEPENDS ${Q4_WEB_DIR}/${page_file})
  list(APPEND Q4_WEB_PAGE ${CMAKE_BINARY_DIR}/${page_file})
endforeach()
add_custom_target(q4_page ALL DEPENDS ${Q4_WEB_PAGE})
set_target_properties(q4 PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
