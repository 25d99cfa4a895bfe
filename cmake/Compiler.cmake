if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
  message(FATAL_ERROR "Tarrowick needs clang 19 or later (g++ 12 frees temporaries twice in coroutines). Use a preset.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Fused multiply-add is off so that a stage plays the same way in every build.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-missing-designated-field-initializers
                    -ffp-contract=off "SHELL:-Xclang -fno-pch-timestamp")
# libstdc++ 12 calls a deprecated function of its own in std::stable_sort, which clang 19 reports.
add_compile_options(-Wno-deprecated-declarations)
add_link_options(-fuse-ld=mold)

set(TARROWICK_SANITIZE "" CACHE STRING "Sanitizers to build with, as given to -fsanitize=")
if(TARROWICK_SANITIZE)
  # A program that the build runs to make resources sets TARROWICK_UNSANITIZED: the libraries it drives are not
  # instrumented, and their own threads would be reported.
  set(sanitized "$<NOT:$<BOOL:$<TARGET_PROPERTY:TARROWICK_UNSANITIZED>>>")
  add_compile_options("$<${sanitized}:-fsanitize=${TARROWICK_SANITIZE};-fno-sanitize-recover=all;-fno-omit-frame-pointer>")
  add_link_options("$<${sanitized}:-fsanitize=${TARROWICK_SANITIZE}>")
  if(TARROWICK_SANITIZE MATCHES "address")
    # Keeps the graphics drivers loaded, so that the leak checker can tell their leaks from ours.
    add_link_options("$<${sanitized}:LINKER:--undefined=tarrowick_keep_libraries_loaded>")
  endif()
endif()
