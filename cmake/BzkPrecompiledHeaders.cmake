# Precompiled headers for clang's builds of the Qt-based libraries and test programs: most of their
# files' compile time goes to Qt's and GoogleTest's headers. Every file still includes what it uses.
# GCC's precompiled headers (hundreds of megabytes each) cost as much to load as the headers to read.
option(BZK_PCH "Precompile the Qt and GoogleTest headers of the Qt-based targets (clang)" ON)

set(BZK_PCH_APP_HEADERS
  <algorithm> <functional> <memory> <optional> <vector>
  <QByteArray> <QComboBox> <QCoreApplication> <QDateTime> <QDialog> <QDir> <QFile> <QHeaderView>
  <QLabel> <QLineEdit> <QList> <QObject> <QPainter> <QPushButton> <QSettings> <QString>
  <QStringList> <QTimer> <QTreeWidget> <QVBoxLayout> <QWidget>)
set(BZK_PCH_TEST_HEADERS ${BZK_PCH_APP_HEADERS}
  <gtest/gtest.h> <QApplication> <QCheckBox> <QDialogButtonBox> <QFileDialog> <QGroupBox>
  <QMessageBox> <QSignalSpy> <QSpinBox> <QTemporaryDir> <QTest>)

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

# The libraries share one set, made by the first. Clang refuses a macro defined otherwise than when
# the headers were built, and Qt Test's folder macros differ between test programs: each of those
# makes its own, when it has more than one batch of files to compile (a batch size of 0 is one batch).
function(bzk_precompile_qt_targets dir)
  if(NOT BZK_PCH OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  set(first_library "")
  bzk_collect_qt_targets(${dir} targets)
  foreach(target ${targets})
    get_target_property(links ${target} LINK_LIBRARIES)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    get_target_property(batch ${target} UNITY_BUILD_BATCH_SIZE)
    if("GTest::gtest" IN_LIST links)
      if(batch GREATER 0 AND count GREATER batch)
        target_precompile_headers(${target} PRIVATE ${BZK_PCH_TEST_HEADERS})
      endif()
    elseif(first_library STREQUAL "")
      set(first_library ${target})
      target_precompile_headers(${target} PRIVATE ${BZK_PCH_APP_HEADERS})
    else()
      target_precompile_headers(${target} REUSE_FROM ${first_library})
    endif()
  endforeach()
endfunction()
