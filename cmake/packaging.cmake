# The Debian package: `cpack -G DEB` in a build configured with the prefix
# the package installs to (the `package` preset: /usr).  The program looks
# for the system copy of ZOLK40.DAT at a path fixed when it is compiled, so
# the package installs under the build's own prefix and nowhere else.

set(TOVA_PACKAGE_MAINTAINER "TOVA developers <tova@example.org>"
    CACHE STRING "Maintainer named in the Debian package")
set(TOVA_PACKAGING_DIR "${PROJECT_SOURCE_DIR}/packaging")

# What Debian wants in every package's documentation folder: the licence
# as a machine-readable copyright file, made from LICENSE so that the text
# is kept in one place, and the changelog, compressed as Debian's tools
# compress it (-n: the same bytes from every build).
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" license)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${PROJECT_SOURCE_DIR}/LICENSE")
if(NOT license MATCHES "\nCopyright \\(c\\) ([^\n]+)\n")
  message(FATAL_ERROR "LICENSE has no line 'Copyright (c) YEAR HOLDER'")
endif()
set(TOVA_COPYRIGHT "${CMAKE_MATCH_1}")
string(FIND "${license}" "Permission is hereby granted" terms_at)
if(terms_at EQUAL -1)
  message(FATAL_ERROR "LICENSE does not hold the MIT licence's terms")
endif()
string(SUBSTRING "${license}" ${terms_at} -1 terms)
string(STRIP "${terms}" terms)
# The copyright format's continuation lines: one blank in front, and a
# lone "." for an empty line.
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms "${terms}")
set(TOVA_LICENSE_TEXT " ${terms}")
configure_file("${TOVA_PACKAGING_DIR}/copyright.in"
               "${PROJECT_BINARY_DIR}/packaging/copyright" @ONLY)

configure_file("${TOVA_PACKAGING_DIR}/changelog"
               "${PROJECT_BINARY_DIR}/packaging/changelog" COPYONLY)
add_custom_command(
  OUTPUT "${PROJECT_BINARY_DIR}/packaging/changelog.gz"
  COMMAND gzip -9 -n -k -f "${PROJECT_BINARY_DIR}/packaging/changelog"
  DEPENDS "${PROJECT_BINARY_DIR}/packaging/changelog"
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(package_changelog ALL
                          DEPENDS "${PROJECT_BINARY_DIR}/packaging/changelog.gz")

install(FILES "${PROJECT_BINARY_DIR}/packaging/copyright"
              "${PROJECT_BINARY_DIR}/packaging/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DOCDIR}")
install(FILES "${TOVA_PACKAGING_DIR}/lintian-overrides"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides"
        RENAME tova)

set(CPACK_PACKAGE_NAME tova)
set(CPACK_PACKAGE_VENDOR "TOVA developers")
set(CPACK_PACKAGE_CONTACT "${TOVA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "console report printer for dBASE tables")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
# Every program stripped as Debian's own packages are: without symbols, and
# without the .comment and .note sections that a stripped binary keeps.
set(CPACK_STRIP_FILES ON)
set(CPACK_TOVA_STRIP "${CMAKE_STRIP}")
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/strip-package.cmake")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TOVA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link against, as dpkg-shlibdeps finds them,
# and libedit, which tova opens by name for line editing at a terminal.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libedit2")
# Printing goes through lp; reports into files need nothing more.  tova-pdf
# draws with a CJK font that it finds through fontconfig.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "cups-client, fonts-noto-cjk | fonts-wqy-zenhei")
# The long description, under the summary line; CPack indents it as Debian
# wants.
set(CPACK_PACKAGE_DESCRIPTION
    "TOVA prints the records of a dBASE table (.DBF) through a sample table, a
plain-text template, as a two-dimensional report (a table with page heads,
rows, page bottoms, a title and a closing section) or as a
multi-dimensional report (the whole template repeated for every record
group).  A parameter file drives each run; when it is missing, TOVA asks
for every value and writes it.  Output goes to a file or through lp to the
printer, with the printer codes of the sample table expanded.  All texts
are GB2312.

The package holds four programs: tova; tova-codes, which makes and shows
the printer code file ZOLK40.DAT; tova-view, which shows a report file in
the terminal as it comes out on paper; and tova-pdf, which draws a report
as a PDF as the printer prints it.  With them come a printer code file for
ESC/P printers, the manual pages and a demo.")

include(CPack)
