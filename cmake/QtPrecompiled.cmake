# Most of the compile time of a window's source, or a test of one, goes on the Qt headers it includes. The sources
# of the targets below share these, parsed once per target into a precompiled header.
option(A5_PRECOMPILED_QT "Precompile the Qt headers the windows and their tests share" ON)

set(A5_QT_PRECOMPILED
  <QAction> <QApplication> <QEvent> <QFont> <QFontMetrics> <QImage> <QKeyEvent> <QLabel> <QMenu> <QMouseEvent>
  <QObject> <QPainter> <QPushButton> <QScrollBar> <QString> <QVBoxLayout> <QWidget>
  <functional> <memory> <string> <vector>)

# a5_precompile_qt(TARGET [HEADER...]): the shared Qt headers, and any others given, precompiled for TARGET.
function(a5_precompile_qt target)
  if(A5_PRECOMPILED_QT)
    target_precompile_headers(${target} PRIVATE ${A5_QT_PRECOMPILED} ${ARGN})
  endif()
endfunction()
