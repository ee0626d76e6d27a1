#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace tarivo::testing {

// How long a form test lets a modal window stay open before it closes it and fails: far
// beyond what the test needs, only there so that a broken test fails instead of hanging.
inline constexpr int kModalBoundMilliseconds = 30000;

// exec() of a dialog, ended with -1 when it is still open after the bound.
inline int ExecBounded(QDialog& dialog) {
  QTimer bound;
  bound.setSingleShot(true);
  QObject::connect(&bound, &QTimer::timeout, &dialog, [&dialog] { dialog.done(-1); });
  bound.start(kModalBoundMilliseconds);
  return dialog.exec();
}

// Runs `inspect` with the modal window that `show` opens, then closes that window; `show`
// returns when it has closed. True when a modal window appeared within the bound.
inline bool WithModalWindow(const std::function<void()>& show,
                            const std::function<void(QWidget&)>& inspect) {
  bool seen = false;
  QTimer poll;
  poll.setInterval(10);
  int waited = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    waited += poll.interval();
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && !seen) {
      seen = true;
      inspect(*modal);
      modal->close();
    } else if (waited > kModalBoundMilliseconds) {
      if (modal)
        modal->close();
    }
  });
  poll.start();
  show();
  // A window that does not hold its caller (a message) is looked at as the events go round.
  QElapsedTimer waited_after;
  waited_after.start();
  while (!seen && waited_after.elapsed() < kModalBoundMilliseconds)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return seen;
}

}  // namespace tarivo::testing
