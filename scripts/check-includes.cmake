# Refuses an include written relative to the including file ("../dialogs/X.h", "./X.h"):
# the compiler searches that file's own folder before any include root, so such an include
# reaches past the layering that the roots enforce. Run by the build before a library's
# sources are compiled:
#   cmake -DFILES="a.cpp|b.h" -DSTAMP=stamp-file -P check-includes.cmake
string(REPLACE "|" ";" files "${FILES}")
set(refused "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "include[ \t]*[\"<]([^\">]*)[\">]")
      set(path "${CMAKE_MATCH_1}")
      if(path MATCHES "(^|/)\\.\\.?/")
        string(APPEND refused "${file}: relative include \"${path}\"\n")
      endif()
    endif()
  endforeach()
endforeach()
if(refused)
  # The paths unwrapped, one a line; then the failure.
  message("${refused}")
  message(FATAL_ERROR "Include a folder's header as \"<folder>/<name>.h\" "
                      "(docs/ARCHITECTURE.md, Libraries and their layering).")
endif()
file(TOUCH "${STAMP}")
