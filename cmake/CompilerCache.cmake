# Compiles through ccache when it is installed, with its cache in the user's cache folder
# ($XDG_CACHE_HOME/jellypress/ccache, else ~/.cache/jellypress/ccache), outside any clone. Paths
# are hashed relative to the source tree and the build folder's own path is left out, so a fresh
# clone in another folder (CI, a second work tree) reuses what an earlier build compiled.
option(JP_CCACHE "Compile through ccache when it is installed" ON)
find_program(JP_CCACHE_PROGRAM ccache)
if(JP_CCACHE AND JP_CCACHE_PROGRAM)
  if(DEFINED ENV{JP_CCACHE_DIR})
    set(jp_ccache_dir "$ENV{JP_CCACHE_DIR}")
  elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(jp_ccache_dir "$ENV{XDG_CACHE_HOME}/jellypress/ccache")
  else()
    set(jp_ccache_dir "$ENV{HOME}/.cache/jellypress/ccache")
  endif()
  set(jp_launcher env CCACHE_DIR=${jp_ccache_dir} CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
    CCACHE_NOHASHDIR=true CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    CCACHE_MAXSIZE=8G ${JP_CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${jp_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${jp_launcher})
  message(STATUS "Compiler cache: ${JP_CCACHE_PROGRAM} in ${jp_ccache_dir}")
endif()
