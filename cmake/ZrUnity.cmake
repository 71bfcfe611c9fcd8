# Unity (jumbo) builds: a library's sources compiled a few at a time, each batch one translation
# unit that includes its sources in turn. The headers they share (and the templates they
# instantiate alike) are then read and compiled once per batch instead of once per source.
#
# Each batch is a generated file under <build>/unity/<target>/ whose lines are
#   #include "game/ui/battle/BattleHud.cpp"
# relative to src/, never absolute paths: the batch reads the same in every checkout, so the
# compiler cache serves it to all of them. A batch is written again only when its list changes.
#
# tools/unity-batches makes the batches: they follow the folders (adding a source re-batches
# only its folder), and sources of one batch share one scope, so two sources that define a
# file-local helper (anonymous namespace, static function) of the same name never meet in one
# batch, and a source with a `using namespace` directive at namespace scope stays on its own.
# Which helpers a source defines can change with any edit: the build checks the batches before
# it compiles them and makes new ones when they no longer hold.
#
# Configure with -DZR_UNITY=OFF to compile every source on its own (e.g. to check that each
# source includes what it uses, together with -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON).

option(ZR_UNITY "Compile the libraries' sources in batches (unity build)" ON)

# zr_unity(<target> [BATCH <n>] [SKIP <source>...])
# <n> sources per batch (default 8); SKIP names sources (relative to src/) compiled on their own.
# Only sources under src/ take part: generated sources keep their own units.
function(zr_unity target)
  cmake_parse_arguments(ARG "" "BATCH" "SKIP" ${ARGN})
  if(NOT ZR_UNITY OR NOT TARGET ${target})
    return()
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  if(NOT ARG_BATCH)
    set(ARG_BATCH 8)
  endif()
  get_target_property(target_dir ${target} SOURCE_DIR)
  get_target_property(all_sources ${target} SOURCES)
  set(root ${PROJECT_SOURCE_DIR}/src)

  # The sources that take part (relative to src/), batched by tools/unity-batches.
  set(members "")
  foreach(src IN LISTS all_sources)
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${src}")
      set(src ${target_dir}/${src})
    endif()
    file(RELATIVE_PATH rel ${root} ${src})
    if(rel MATCHES "^\\.\\./" OR rel IN_LIST ARG_SKIP)
      continue()
    endif()
    list(APPEND members ${rel})
  endforeach()
  if(NOT members)
    return()
  endif()
  execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/unity-batches
                          --root ${root} --batch ${ARG_BATCH} ${members}
                  OUTPUT_VARIABLE lines OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" lines "${lines}")
  set(batches 0)
  foreach(line IN LISTS lines)
    if(line MATCHES "^batch ")
      string(SUBSTRING "${line}" 6 -1 line)
      separate_arguments(batch_${batches} UNIX_COMMAND "${line}")
      math(EXPR batches "${batches} + 1")
    endif()
  endforeach()
  set(out_dir ${PROJECT_BINARY_DIR}/unity/${target})
  # The list is kept: every build checks that its batches still hold (an edit can add a helper
  # that clashes) and, when one does not, touches it and fails; the next build configures again.
  string(REPLACE ";" "\n" text "${lines}")
  file(CONFIGURE OUTPUT ${out_dir}/batches.txt CONTENT "${text}\n" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${out_dir}/batches.txt)
  list(TRANSFORM members PREPEND ${root}/ OUTPUT_VARIABLE member_paths)
  add_custom_command(OUTPUT ${out_dir}/batches.checked
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/unity-batches --root ${root}
            --check ${out_dir}/batches.txt
    COMMAND ${CMAKE_COMMAND} -E touch ${out_dir}/batches.checked
    DEPENDS ${member_paths} ${PROJECT_SOURCE_DIR}/tools/unity-batches
    COMMENT "Checking the unity batches of ${target}" VERBATIM)
  set(unity_sources "")
  set(replaced "")
  if(batches GREATER 0)
    math(EXPR last "${batches} - 1")
    foreach(b RANGE ${last})
      list(GET batch_${b} 0 first)
      get_filename_component(name ${first} DIRECTORY)
      string(MAKE_C_IDENTIFIER "${name}" name)
      set(text "// Unity batch of ${target} (cmake/ZrUnity.cmake).\n")
      foreach(rel IN LISTS batch_${b})
        string(APPEND text "#include \"${rel}\"\n")
        list(APPEND replaced ${root}/${rel})
      endforeach()
      set(file ${out_dir}/${b}_${name}.cpp)
      file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
      list(APPEND unity_sources ${file})
    endforeach()
  endif()
  if(replaced)
    set_source_files_properties(${replaced} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${unity_sources} ${out_dir}/batches.checked)
    # GCC takes a source the batch includes for a header, and reports a type of its own that
    # holds a file-local one (e.g. a coroutine frame) as if a header defined it. Each source
    # compiled alone keeps the check.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      set_source_files_properties(${unity_sources} TARGET_DIRECTORY ${target}
                                  PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
    endif()
  endif()
endfunction()
