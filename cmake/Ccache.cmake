# Use ccache when it is installed. The base directory is the source root so that a clean clone in
# another folder (CI) hits the same cache entries. Depend mode keys an entry on the source and the headers
# the compiler's own dependency file lists, so a miss (every file of a run on an empty cache, as CI's) costs
# no extra preprocessor run: about half a second of CPU per unity batch otherwise.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=true CCACHE_DEPEND=true
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
endif()
