# Run by CPack between installing the package's files and packing them:
# strips the sections from the programs that Debian's own packages leave
# out (.comment names the compiler, .note nothing a user needs), so that the
# package's binaries are stripped the way Debian's are.

file(GLOB_RECURSE staged LIST_DIRECTORIES false
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS staged)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")  # "\x7fELF"
    execute_process(
      COMMAND "${CPACK_TOVA_STRIP}" --remove-section=.comment
              --remove-section=.note "${file}"
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "could not strip ${file}")
    endif()
  endif()
endforeach()
