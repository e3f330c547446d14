# Unity builds: each target's sources compile in batches, so the Qt and standard headers are parsed once
# per batch instead of once per file. CI turns it on; a developer build keeps one object per file, which
# recompiles less after an edit.
option(LEVRA_UNITY "Compile each target's sources in batches (unity build)" OFF)
set(LEVRA_UNITY_BATCH_SIZE 32 CACHE STRING "Source files per unity batch")

# levra_target_setup(<target> <sources...>)
# What every target of the project gets: unity batching when asked for, rcc and uic where the target has
# resources or forms, and moc only where a header of the target declares a QObject. Running moc on every
# target would also make each target's moc step wait for the targets beneath it.
function(levra_target_setup target)
  if(LEVRA_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${LEVRA_UNITY_BATCH_SIZE})
    # A batch is not the main file of the sources it includes, so GCC takes a test fixture in an anonymous
    # namespace for a type that leaks out of its file.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  foreach(source IN LISTS ARGN)
    if(source MATCHES "\\.qrc$")
      set_target_properties(${target} PROPERTIES AUTORCC ON)
    elseif(source MATCHES "\\.ui$")
      # Static layouts are Qt Designer forms; uic turns each into the ui_<name>.h its window includes.
      set_target_properties(${target} PROPERTIES AUTOUIC ON)
    endif()
  endforeach()
  foreach(source IN LISTS ARGN)
    if(source MATCHES "\\.h$")
      file(STRINGS ${source} qobject_lines REGEX "Q_OBJECT|Q_GADGET")
      if(qobject_lines)
        set_target_properties(${target} PROPERTIES AUTOMOC ON)
        break()
      endif()
    endif()
  endforeach()
endfunction()

# levra_own_sources(<out-var>)
# Every source under the current folder except those of a nested folder with its own CMakeLists.txt: that
# folder is a library (or test) of its own (devicewindows/rules, models/common/rules).
function(levra_own_sources out)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc ${CMAKE_CURRENT_SOURCE_DIR}/*.ui)
  set(own)
  foreach(source IN LISTS sources)
    get_filename_component(dir ${source} DIRECTORY)
    set(nested FALSE)
    while(NOT dir STREQUAL CMAKE_CURRENT_SOURCE_DIR)
      if(EXISTS ${dir}/CMakeLists.txt)
        set(nested TRUE)
        break()
      endif()
      get_filename_component(dir ${dir} DIRECTORY)
    endwhile()
    if(NOT nested)
      list(APPEND own ${source})
    endif()
  endforeach()
  set(${out} ${own} PARENT_SCOPE)
endfunction()

# levra_library(<folder> [NAME <suffix>] [ONLY <files>...] [EXCEPT <files>...] [DEPS <targets>...]
#               [QT <components>...] [LIBS <libraries>...])
# Builds src/<folder> as the static library levra_<folder> from every source in the folder. A nested folder
# (models/common/rules) gives levra_models_common_rules.
# A library links only the layers beneath it, so a wrong-way include fails to link.
# A folder named rules (devicewindows/rules) holds a window library's decisions without widgets: it is
# checked to stay free of them (levra_check_widget_free).
# One folder may also hold two libraries (a model package, levra_model_package): its core, built from the
# files ONLY names and checked to stay free of widgets like a rules library, and levra_<folder>_<NAME> from
# the rest (EXCEPT the core's files), which links the core.
function(levra_library folder)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;QT;LIBS;ONLY;EXCEPT" ${ARGN})
  levra_own_sources(sources)
  if(ARG_ONLY)
    list(TRANSFORM ARG_ONLY PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    set(sources ${ARG_ONLY})
  endif()
  if(ARG_EXCEPT)
    list(TRANSFORM ARG_EXCEPT PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    list(REMOVE_ITEM sources ${ARG_EXCEPT})
  endif()
  string(REPLACE "/" "_" name ${folder})
  if(ARG_NAME)
    set(name ${name}_${ARG_NAME})
  endif()
  set(target levra_${name})
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} ${ARG_LIBS})
  foreach(component IN LISTS ARG_QT)
    target_link_libraries(${target} PUBLIC Qt6::${component})
  endforeach()
  levra_target_setup(${target} ${sources})
  levra_check_layers(${folder} ${name} "${ARG_DEPS}" "${sources}")
  set(widgets FALSE)
  if("Widgets" IN_LIST ARG_QT OR "PrintSupport" IN_LIST ARG_QT)
    set(widgets TRUE)
  endif()
  foreach(dep IN LISTS ARG_DEPS)
    if(dep MATCHES "^levra_(.+)$")
      get_property(dep_widgets GLOBAL PROPERTY LEVRA_WIDGETS_${CMAKE_MATCH_1})
      if(dep_widgets)
        set(widgets TRUE)
      endif()
    elseif(NOT dep MATCHES "^Qt6::(Core|Gui|Xml|SerialPort|Network|DBus)$")
      # A library outside the project (QCustomPlot) is taken to draw.
      set(widgets TRUE)
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY LEVRA_WIDGETS_${name} ${widgets})
  if(folder MATCHES "(^|/)rules$" OR ARG_ONLY)
    levra_check_widget_free(levra_${name} ${widgets} "${sources}")
  endif()
  # A core includes none of the files its folder keeps for the windows library.
  if(ARG_ONLY)
    foreach(source IN LISTS sources)
      file(STRINGS ${source} includes REGEX "^#include \"${folder}/[A-Za-z0-9_/]+\\.h\"")
      foreach(line IN LISTS includes)
        string(REGEX MATCH "\"(.+)\"" quoted "${line}")
        if(NOT ${CMAKE_SOURCE_DIR}/src/${CMAKE_MATCH_1} IN_LIST sources)
          message(SEND_ERROR "${source}: '${line}' is not part of the core library levra_${name}")
        endif()
      endforeach()
    endforeach()
  endif()
endfunction()

# levra_model_package(<model> [CORE <targets>...] [WINDOWS <targets>...])
# A model package (src/models/<model>) in the shape every package has: the core levra_models_<model> (Qt
# Core) from <MODEL>Identity.h and the folders engine/ (the engine and what it reads the device into),
# rules/ (the status table and the windows' decisions) and resources/, checked free of widgets; and
# levra_models_<model>_windows from everything else in the folder (device objects with the descriptor,
# windows, frames, forms), which links the core. Both link the layers every package uses; CORE and WINDOWS
# name what one package links besides.
function(levra_model_package model)
  cmake_parse_arguments(ARG "" "" "CORE;WINDOWS" ${ARGN})
  string(TOUPPER ${model} upper)
  set(here ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE core CONFIGURE_DEPENDS RELATIVE ${here} ${here}/engine/*.cpp ${here}/engine/*.h
       ${here}/rules/*.cpp ${here}/rules/*.h ${here}/resources/*.qrc)
  list(SORT core)
  list(PREPEND core ${upper}Identity.h)
  levra_library(models/${model} ONLY ${core} DEPS levra_models_common_rules levra_devicewindows_rules levra_hart
                levra_params levra_foundation ${ARG_CORE} QT Core)
  levra_library(models/${model} NAME windows EXCEPT ${core} DEPS levra_models_${model} levra_models_common
                levra_devicewindows levra_controls levra_hart levra_params levra_foundation ${ARG_WINDOWS}
                QT Core Gui Widgets)
endfunction()

# levra_check_widget_free(<target> <links-widgets> <sources>)
# A rules library is tested without a window, so it may use Qt Core and the value types of Qt Gui (QColor,
# QKeySequence) but nothing that draws or needs a window. Configuration fails when it links a library that
# uses widgets, or when a source includes a header of Qt Widgets (or Qt Print Support) or one of Qt Gui's
# window and painting classes.
function(levra_check_widget_free target links_widgets sources)
  if(links_widgets)
    message(SEND_ERROR "${target}: a rules library links a library that uses widgets; it may link Qt Core, Qt Gui and the layers without widgets only")
  endif()
  set(widget_dirs)
  foreach(module Widgets PrintSupport OpenGLWidgets)
    if(TARGET Qt6::${module})
      get_target_property(dirs Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
      foreach(dir IN LISTS dirs)
        if(dir MATCHES "/Qt${module}$")
          list(APPEND widget_dirs ${dir})
        endif()
      endforeach()
    endif()
  endforeach()
  # Qt Gui classes that stand for a window, a screen or painting on one.
  set(gui_widget_classes QAction QActionGroup QShortcut QWindow QPainter QPaintDevice QPaintEvent QPixmap QBitmap
      QIcon QCursor QScreen QGuiApplication QBackingStore QOpenGLContext QOffscreenSurface QDrag QClipboard
      QTextDocument QSyntaxHighlighter)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*<Q")
    foreach(line IN LISTS includes)
      if(NOT line MATCHES "<(Qt([A-Za-z]+)/)?([A-Za-z0-9_.]+)>")
        continue()
      endif()
      set(module ${CMAKE_MATCH_2})
      set(header ${CMAKE_MATCH_3})
      set(bad FALSE)
      if(module MATCHES "^(Widgets|PrintSupport|OpenGLWidgets)$" OR header IN_LIST gui_widget_classes)
        set(bad TRUE)
      elseif(NOT module)
        foreach(dir IN LISTS widget_dirs)
          if(EXISTS ${dir}/${header})
            set(bad TRUE)
          endif()
        endforeach()
      endif()
      if(bad)
        message(SEND_ERROR "${source}: '${line}' is a widget header; the rules library ${target} stays free of widgets")
      endif()
    endforeach()
  endforeach()
endfunction()

# levra_check_layers(<folder> <name> <deps> <sources>)
# Every library sees all of src/ on its include path, so a header-only type of a higher layer would build;
# the linker catches only calls. Configuration fails instead when a source includes a folder that is not
# the library's own or one of the layers it links.
# The layer of an include is its first folder, or its first two where the first only groups libraries
# (models/k700), so one model package may not reach into another unless it links it.
function(levra_check_layers folder name deps sources)
  set(allowed ${folder})
  foreach(dep IN LISTS deps)
    if(dep MATCHES "^levra_(.+)$")
      get_property(below GLOBAL PROPERTY LEVRA_LAYERS_${CMAKE_MATCH_1})
      get_property(dep_folder GLOBAL PROPERTY LEVRA_FOLDER_${CMAKE_MATCH_1})
      if(NOT dep_folder)
        set(dep_folder ${CMAKE_MATCH_1})
      endif()
      list(APPEND allowed ${dep_folder} ${below})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY LEVRA_LAYERS_${name} ${allowed})
  set_property(GLOBAL PROPERTY LEVRA_FOLDER_${name} ${folder})
  list(JOIN allowed ", " allowed_text)
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^#include \"[A-Za-z0-9_]+/")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "^#include \"([A-Za-z0-9_]+)/" match "${line}")
      set(layer ${CMAKE_MATCH_1})
      # The match must run before its groups are read: arguments of one if() are expanded before it runs.
      if(line MATCHES "^#include \"([A-Za-z0-9_]+)/([A-Za-z0-9_]+)/")
        if(EXISTS ${CMAKE_SOURCE_DIR}/src/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}/CMakeLists.txt)
          set(layer ${CMAKE_MATCH_1}/${CMAKE_MATCH_2})
        endif()
      endif()
      # A library nested one level deeper (models/common/rules) is a layer of its own too.
      if(line MATCHES "^#include \"([A-Za-z0-9_]+)/([A-Za-z0-9_]+)/([A-Za-z0-9_]+)/")
        if(EXISTS ${CMAKE_SOURCE_DIR}/src/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}/${CMAKE_MATCH_3}/CMakeLists.txt)
          set(layer ${CMAKE_MATCH_1}/${CMAKE_MATCH_2}/${CMAKE_MATCH_3})
        endif()
      endif()
      if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/src/${layer} AND NOT layer IN_LIST allowed)
        message(SEND_ERROR "${source}: '${line}' reaches up into ${layer}; ${folder} may include only ${allowed_text}")
      endif()
    endforeach()
  endforeach()
endfunction()

# levra_test(<folder> DEPS <targets>... [SHARDS <n>] [LABELS <labels>...])
# One GoogleTest executable per source folder. CTest runs it as <n> shards (GoogleTest's own sharding), so
# a large suite spreads over every core to the end of the run instead of holding one core alone. LABELS go
# on every shard (.ci/run's pass under another locale leaves the label window-walks out).
function(levra_test folder)
  cmake_parse_arguments(ARG "" "SHARDS" "DEPS;LABELS" ${ARGN})
  levra_own_sources(sources)
  string(REPLACE "/" "_" folder ${folder})
  set(target test_${folder})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE levra_test_support ${ARG_DEPS})
  levra_target_setup(${target} ${sources})
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(name ${folder})
    if(ARG_SHARDS GREATER 1)
      set(name ${folder}_${shard})
    endif()
    add_test(NAME ${name} COMMAND ${target})
    set_tests_properties(${name} PROPERTIES TIMEOUT 600 COST ${ARG_SHARDS}
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
    if(ARG_LABELS)
      set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
  endforeach()
endfunction()

# levra_test_on_small_screen(<folder> <filter>)
# The tests of <folder>'s executable that <filter> picks, run again on a 1024 x 768 screen (the offscreen
# platform's configuration file tests/support/Screen1024x768.json) beside the platform's own screen.
function(levra_test_on_small_screen folder filter)
  string(REPLACE "/" "_" folder ${folder})
  set(name ${folder}_1024x768)
  add_test(NAME ${name} COMMAND test_${folder} --gtest_filter=${filter})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_SOURCE_DIR}/tests/support/Screen1024x768.json")
endfunction()

# levra_unity_skip(<files>...)
# Files of the current folder that compile on their own even in a unity build: they bring names into the
# file's scope (a using-declaration of a name another file declares differently, file-local constants of
# the same name as another file's) that would clash with their neighbours in a batch.
function(levra_unity_skip)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
