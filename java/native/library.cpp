// libdunevar.so holds nothing of its own: its code is the whole engine and game archives linked
// into it (see java/CMakeLists.txt). A shared library still needs one source file.
