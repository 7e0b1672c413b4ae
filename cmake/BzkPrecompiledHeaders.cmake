# Precompiled headers for clang's builds of the Qt-based libraries: most of their files' compile time
# goes to Qt's headers. Every file still includes what it uses. GCC's precompiled headers (hundreds of
# megabytes each) cost as much to load as the headers to read.
option(BZK_PCH "Precompile the Qt headers of the Qt-based libraries (clang)" ON)

set(BZK_PCH_APP_HEADERS
  <algorithm> <functional> <memory> <optional> <vector>
  <QByteArray> <QComboBox> <QCoreApplication> <QDateTime> <QDialog> <QDir> <QFile> <QHeaderView>
  <QLabel> <QLineEdit> <QList> <QObject> <QPainter> <QPushButton> <QSettings> <QString>
  <QStringList> <QTimer> <QTreeWidget> <QVBoxLayout> <QWidget>)

# The Qt targets (those run through moc) in a folder and below it.
function(bzk_collect_qt_targets dir out)
  set(found "")
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc AND type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    bzk_collect_qt_targets(${subdir} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The libraries share one set, made by the first. A test program's files are compiled as one unit,
# where a header of its own would cost more than it saves (and Qt Test's folder macros, which differ
# between test programs, keep it from sharing the libraries' set).
function(bzk_precompile_qt_targets dir)
  if(NOT BZK_PCH OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  set(first_library "")
  bzk_collect_qt_targets(${dir} targets)
  foreach(target ${targets})
    get_target_property(links ${target} LINK_LIBRARIES)
    if("GTest::gtest" IN_LIST links)
      continue()
    elseif(first_library STREQUAL "")
      set(first_library ${target})
      target_precompile_headers(${target} PRIVATE ${BZK_PCH_APP_HEADERS})
    else()
      target_precompile_headers(${target} REUSE_FROM ${first_library})
    endif()
  endforeach()
endfunction()
