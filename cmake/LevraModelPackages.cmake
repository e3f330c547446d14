# levra_check_parameter_list(<package folder> <MODEL>)
# A model package carries its parameter list as resources/DEVVTL<MODEL>_PARAMETERLIST.xml, and its identity
# (<MODEL>Identity.h) names that resource (names match without regard to case). Configuration fails when
# either is wrong: the package would otherwise build and fail only when its device object is made.
function(levra_check_parameter_list package model)
  set(name DEVVTL${model}_PARAMETERLIST)
  file(RELATIVE_PATH shown ${CMAKE_SOURCE_DIR} ${package})
  if(NOT EXISTS ${package}/resources/${name}.xml)
    message(SEND_ERROR "${shown}: the package's parameter list resources/${name}.xml is missing")
    return()
  endif()
  set(identity ${package}/${model}Identity.h)
  if(NOT EXISTS ${identity})
    return()
  endif()
  # An edit of the identity runs this check again.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${identity})
  file(STRINGS ${identity} lines REGEX "\"[A-Za-z0-9_]+_ParameterList\"")
  string(REGEX MATCH "\"[A-Za-z0-9_]+_ParameterList\"" found "${lines}")
  string(REPLACE "\"" "" found "${found}")
  string(TOUPPER "${found}" resource)
  if(NOT resource STREQUAL name)
    message(SEND_ERROR "${shown}/${model}Identity.h: the identity names the parameter list '${found}', "
                       "the package carries ${name}")
  endif()
endfunction()
