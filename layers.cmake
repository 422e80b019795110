# The layers of the suite, checked when the build is configured: a program
# folder may link the libraries below it, never another program folder's. A
# library below the programs links no program folder at all. Headers follow
# the links (each target's include root holds only what it links), so the
# same check keeps every program from including another's header.
#
# A folder is a program folder once it makes a deliverable
# (pacemark_program_folder(), which pacemark_program calls). At the end of
# the configuration, pacemark_check_layers(ASIDE folder...) looks at every
# target made under the source tree but the folders set aside (the tests may
# link any library) and at each library it links; PROGRAMS folder... names
# the program folders instead (for a tree without deliverables).

# The folder being configured makes a deliverable.
function(pacemark_program_folder)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY PACEMARK_PROGRAM_FOLDERS ${folder})
endfunction()

# The folder of the source tree a target is made in, as "progress" or
# "tools/datagen"; empty for a target made outside it or imported.
function(pacemark_target_folder target out)
  set(folder "")
  if(TARGET ${target})
    get_target_property(imported ${target} IMPORTED)
    if(NOT imported)
      get_target_property(dir ${target} SOURCE_DIR)
      file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
    endif()
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# The targets of the build that `target` links itself (what those link in
# turn is checked at their own folder: any chain to a program folder has one
# link that breaks the rule).
function(pacemark_linked_targets target out)
  set(linked)
  get_target_property(type ${target} TYPE)
  set(links)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(direct ${target} LINK_LIBRARIES)
    if(direct)
      list(APPEND links ${direct})
    endif()
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  if(interface)
    list(APPEND links ${interface})
  endif()
  foreach(link IN LISTS links)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
    pacemark_target_folder(${link} folder)
    if(folder AND NOT link IN_LIST linked)
      list(APPEND linked ${link})
    endif()
  endforeach()
  set(${out} ${linked} PARENT_SCOPE)
endfunction()

# The targets made in `dir` and the folders below it.
function(pacemark_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    pacemark_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(pacemark_check_layers)
  cmake_parse_arguments(arg "" "" "PROGRAMS;ASIDE" ${ARGN})
  if(NOT arg_PROGRAMS)
    get_property(arg_PROGRAMS GLOBAL PROPERTY PACEMARK_PROGRAM_FOLDERS)
    list(REMOVE_DUPLICATES arg_PROGRAMS)
  endif()
  pacemark_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(faults)
  set(edges)
  foreach(target IN LISTS targets)
    pacemark_target_folder(${target} folder)
    string(REGEX REPLACE "/.*" "" top "${folder}")
    if(top IN_LIST arg_ASIDE)
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY")
      continue()
    endif()
    pacemark_linked_targets(${target} linked)
    foreach(link IN LISTS linked)
      pacemark_target_folder(${link} link_folder)
      if(NOT link_folder STREQUAL folder)
        list(APPEND edges "${folder} -> ${link_folder}")
      endif()
      if(link_folder IN_LIST arg_PROGRAMS AND NOT link_folder STREQUAL folder)
        if(folder IN_LIST arg_PROGRAMS)
          list(APPEND faults "the program folder ${folder}/ (${target}) links ${link} of the program folder ${link_folder}/")
        else()
          list(APPEND faults "the library folder ${folder}/ (${target}) links ${link} of the program folder ${link_folder}/")
        endif()
      endif()
    endforeach()
  endforeach()
  # cmake -DPACEMARK_PRINT_LAYERS=ON: which folder links which, the source of
  # ARCHITECTURE.md's picture.
  if(PACEMARK_PRINT_LAYERS)
    list(REMOVE_DUPLICATES edges)
    list(SORT edges)
    list(JOIN edges "\n  " text)
    message(STATUS "layers: the folders each folder links\n  ${text}")
  endif()
  if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "layers: no folder may link a program folder's library but its own:\n  ${text}\n"
                        "Move what they share into a library below the programs.")
  endif()
endfunction()
