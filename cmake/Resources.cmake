# Everything the game loads at run time. The programs find it from where they are: bin/../share/tarrowick.
set(TARROWICK_RESOURCE_DIR ${PROJECT_BINARY_DIR}/share/tarrowick)
file(MAKE_DIRECTORY ${TARROWICK_RESOURCE_DIR})
add_custom_target(resources ALL)
# What the asset pipeline made before, by recipe: sounds and pictures take long to make. The presets share one.
set(TARROWICK_ASSET_CACHE ${PROJECT_BINARY_DIR}/asset-cache CACHE PATH "Where the asset pipeline keeps what it made")

# Adds a step to the target `resources`:
#
#   tarrowick_resource_step(NAME
#     COMMAND program arguments...   writes below ${TARROWICK_RESOURCE_DIR}
#     INPUTS  patterns...            below assets/, searched recursively: "lang/*.txt"
#     [FOLDER Name]                  a resource folder that is this step's alone, emptied before each run
#     [DEPENDS targets or files...])
#
# The step runs again when an input is changed, added or removed, or a dependency changes.
function(tarrowick_resource_step name)
  cmake_parse_arguments(PARSE_ARGV 1 step "" "FOLDER" "COMMAND;INPUTS;DEPENDS")
  list(TRANSFORM step_INPUTS PREPEND ${PROJECT_SOURCE_DIR}/assets/)
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${step_INPUTS})
  set(state ${PROJECT_BINARY_DIR}/resource-steps/${name})
  file(CONFIGURE OUTPUT ${state}.inputs CONTENT "${inputs}" @ONLY)

  set(prepare)
  if(step_FOLDER)
    set(folder ${TARROWICK_RESOURCE_DIR}/${step_FOLDER})
    set(prepare COMMAND ${CMAKE_COMMAND} -E rm -rf ${folder} COMMAND ${CMAKE_COMMAND} -E make_directory ${folder})
  endif()
  add_custom_command(OUTPUT ${state}.done
    ${prepare}
    COMMAND ${step_COMMAND}
    COMMAND ${CMAKE_COMMAND} -E touch ${state}.done
    DEPENDS ${inputs} ${state}.inputs ${step_DEPENDS}
    COMMENT "Building resources: ${name}"
    VERBATIM)
  add_custom_target(resources-${name} DEPENDS ${state}.done)
  add_dependencies(resources resources-${name})
endfunction()

# A program that runs the game, or some of it, and so needs the resources.
# (A program that a resource step runs is a plain add_executable.)
function(tarrowick_program name)
  add_executable(${name} ${ARGN})
  add_dependencies(${name} resources)
endfunction()

# The language files: one plain file a language, joined from its texts.
tarrowick_resource_step(languages
  COMMAND ${CMAKE_COMMAND} -DASSETS=${PROJECT_SOURCE_DIR}/assets/lang -DOUT=${TARROWICK_RESOURCE_DIR}/Language
          -P ${PROJECT_SOURCE_DIR}/cmake/JoinLanguages.cmake
  INPUTS "lang/*.txt"
  FOLDER Language
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/JoinLanguages.cmake)
