// A program with one window, for the desktop tests: started as a connection program, its
// window shows whether Tarivo applied the window mode. Its arguments are its caption.
#include <QApplication>
#include <QStringList>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QApplication::arguments().mid(1).join(' '));
  window.resize(200, 100);
  window.show();
  return app.exec();
}
