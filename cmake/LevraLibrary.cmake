# Headers every target precompiles: the standard library and Qt Core pieces used everywhere.
set(LEVRA_PCH_HEADERS <QString> <QByteArray> <QList> <QObject> <QPointer> <functional> <memory>
    <vector> <string> <cstdint> CACHE INTERNAL "")

# levra_library(<folder> [DEPS <targets>...] [QT <components>...])
# Builds src/<folder> as the static library levra_<folder> from every source in the folder.
# A library links only the layers beneath it, so a wrong-way include fails to link.
function(levra_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS;QT;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  set(target levra_${folder})
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} ${ARG_LIBS})
  foreach(component IN LISTS ARG_QT)
    target_link_libraries(${target} PUBLIC Qt6::${component})
  endforeach()
  target_precompile_headers(${target} PRIVATE ${LEVRA_PCH_HEADERS})
endfunction()

# levra_test(<folder> DEPS <targets>...)
# One GoogleTest executable per source folder, run by CTest.
function(levra_test folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  set(target test_${folder})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE levra_test_support ${ARG_DEPS})
  target_precompile_headers(${target} PRIVATE ${LEVRA_PCH_HEADERS} <gtest/gtest.h>)
  add_test(NAME ${folder} COMMAND ${target})
  set_tests_properties(${folder} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
endfunction()
