# The libraries of the web build, as the same target names the native build finds on the system:
# SDL2, Bullet and SQLite compiled for the web by scripts/web (from Debian's source packages, into
# build/web-deps/prefix), and the header-only libraries from the system's include folder. Each header
# library is linked into a folder of its own, so that no system C or C++ header reaches the web compiler.
set(GATEHOLD_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Libraries built for the web by scripts/web")
if(NOT EXISTS "${GATEHOLD_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${GATEHOLD_WEB_DEPS}: build with scripts/web")
endif()

# The game reports failures with exceptions (tasks, bad data): the web build keeps them, as WebAssembly's
# own (every browser since 2022). Emulated in JavaScript instead, each call that may throw went out to
# JavaScript and back: a tenth of the start and of each frame's script on a phone, and a larger module.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

set(header_root "${CMAKE_BINARY_DIR}/system-headers")
foreach(folder glm nlohmann fmt CLI stb tweeny)
  if(NOT EXISTS "${header_root}/${folder}")
    file(MAKE_DIRECTORY "${header_root}")
    file(CREATE_LINK "/usr/include/${folder}" "${header_root}/${folder}" SYMBOLIC)
  endif()
endforeach()

function(gatehold_web_target name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBRARIES;DEFINITIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${ARG_LIBRARIES}"
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINITIONS}")
endfunction()

gatehold_web_target(glm::glm INCLUDES ${header_root})
gatehold_web_target(nlohmann_json::nlohmann_json INCLUDES ${header_root})
gatehold_web_target(CLI11::CLI11 INCLUDES ${header_root})
gatehold_web_target(fmt::fmt INCLUDES ${header_root} DEFINITIONS FMT_HEADER_ONLY)
gatehold_web_target(SDL2::SDL2 INCLUDES ${GATEHOLD_WEB_DEPS}/include ${GATEHOLD_WEB_DEPS}/include/SDL2
  LIBRARIES ${GATEHOLD_WEB_DEPS}/lib/libSDL2.a)
gatehold_web_target(SQLite::SQLite3 INCLUDES ${GATEHOLD_WEB_DEPS}/include LIBRARIES ${GATEHOLD_WEB_DEPS}/lib/libsqlite3.a)
gatehold_web_target(PkgConfig::BULLET INCLUDES ${GATEHOLD_WEB_DEPS}/include/bullet
  LIBRARIES ${GATEHOLD_WEB_DEPS}/lib/libBulletCollision.a ${GATEHOLD_WEB_DEPS}/lib/libLinearMath.a)
# WebGL 2 is OpenGL ES 3.0: its functions come from the browser, declared by the plain GLES3 headers.
gatehold_web_target(PkgConfig::EPOXY)
gatehold_web_target(Threads::Threads)
# The analytics uploader (libcurl on its own thread) is left out of the web build.
gatehold_web_target(CURL::libcurl)
