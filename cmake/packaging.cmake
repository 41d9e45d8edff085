# The Debian package: `cpack -G DEB` in a build configured with the prefix
# the package installs to (the `package` preset: /usr).  The program looks
# for the system copy of ZOLK40.DAT at a path fixed when it is compiled, so
# the package installs under the build's own prefix and nowhere else.

set(TOVA_PACKAGE_MAINTAINER "TOVA developers <tova@example.org>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_PACKAGE_NAME tova)
set(CPACK_PACKAGE_VENDOR "TOVA developers")
set(CPACK_PACKAGE_CONTACT "${TOVA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "console report printer for dBASE tables")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TOVA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link against, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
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

The package holds tova, tova-codes (which makes the printer code file
ZOLK40.DAT), tova-view (a report on the terminal), tova-pdf (a report as a
PDF, drawn as the printer prints it), a printer code file for ESC/P
printers, the manual pages and a demo.")

include(CPack)
