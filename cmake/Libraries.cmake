find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(box2d REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)

pkg_check_modules(Platform REQUIRED IMPORTED_TARGET
                  sdl2 SDL2_image SDL2_mixer libpng glesv2 pangocairo libcurl libcrypto libpcre2-8)
pkg_check_modules(Httplib REQUIRED IMPORTED_TARGET cpp-httplib)
