# Cross-compiling for Windows with Debian's mingw-w64 (the posix thread
# model, for std::thread and std::mutex). Included by the files for each
# architecture, which set VARKELO_MINGW_TRIPLET and CMAKE_SYSTEM_PROCESSOR.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${VARKELO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VARKELO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VARKELO_MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${VARKELO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# One file to copy and run: the C++, GCC and thread runtimes linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(ZLIB_USE_STATIC_LIBS ON)
