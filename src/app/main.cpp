#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Skivra");
  QMainWindow window;
  window.setWindowTitle("Skivra");
  window.resize(1280, 720);
  window.show();
  return QApplication::exec();
}
