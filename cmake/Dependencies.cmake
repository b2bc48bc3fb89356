# Every outside library is found once here; targets link the imported names.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(LibXml2 REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
# The fast tokenizer of the game tables; the nlohmann reader stays the exact one.
find_package(simdjson 3 REQUIRED)
# The Debian JDK of packages.txt, unless the caller chose another; the headless JDK has no AWT.
if(NOT DEFINED JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  file(GLOB RQ_DEBIAN_JDKS /usr/lib/jvm/java-17-openjdk-*)
  if(RQ_DEBIAN_JDKS)
    list(GET RQ_DEBIAN_JDKS 0 JAVA_HOME)
  endif()
endif()
find_package(JNI REQUIRED COMPONENTS JVM)
find_package(Java 17 REQUIRED COMPONENTS Development)
find_package(PNG REQUIRED)
# LAME encodes the generated music of the content pack (tools/sounds).
find_library(MP3LAME_LIBRARY mp3lame REQUIRED)
find_path(MP3LAME_INCLUDE_DIR lame/lame.h REQUIRED)
find_package(JPEG REQUIRED)
find_package(Freetype REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)

if(RQ_BUILD_TESTS)
  find_package(GTest REQUIRED)
  find_package(benchmark REQUIRED)
  # The loopback game server of the network tests. Debian builds cpp-httplib as a library, whose
  # compile definitions (the TLS and compression switches) must match its header's.
  pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  # The window test clicks into the host's window on a virtual X server with the XTest extension.
  pkg_check_modules(XTEST REQUIRED IMPORTED_TARGET x11 xtst)
endif()
