/*
 * Turns requests to open an address, a file or its folder into a call to the desktop services or a
 * detached program. The public functions check and convert their input, then go through _open() or
 * _start(), which prefer the replaceable backend's function and otherwise use Qt's. The backend is
 * one shared object, so set_backend() affects later calls from everywhere.
 */
#include "gui/frame/system_opener.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "base/log.h"
#include "base/platform.h"

namespace skivra {

namespace {
SystemOpener::Backend& backend() {
  static SystemOpener::Backend b;
  return b;
}

QString absolute_path(const std::string& file_path) {
  // A relative path is resolved against the current directory.
  return QFileInfo(QString::fromStdString(file_path)).absoluteFilePath();
}
}  // namespace

SystemOpener::Backend SystemOpener::set_backend(Backend b) {
  // Moved out before being overwritten, so the caller can put it back later.
  Backend previous = std::move(backend());
  backend() = std::move(b);
  return previous;
}

bool SystemOpener::_open(const QUrl& url) {
  if (backend().open_url) return backend().open_url(url);
  return QDesktopServices::openUrl(url);
}

bool SystemOpener::_start(const QString& program, const QStringList& arguments) {
  if (backend().start_detached) return backend().start_detached(program, arguments);
  return QProcess::startDetached(program, arguments);
}

bool SystemOpener::open_url(std::string_view url) {
  const QUrl parsed(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())), QUrl::StrictMode);
  if (!parsed.isValid() || parsed.scheme() != "https" || parsed.host().isEmpty()) {
    Log::error("Only https addresses are opened: " + std::string(url));
    return false;
  }
  return _open(parsed);
}

bool SystemOpener::open_svg(const std::string& file_path) {
  if (file_path.empty()) return false;
  return _open(QUrl::fromLocalFile(absolute_path(file_path)));
}

bool SystemOpener::open_svg_folder(const std::string& file_path) {
  if (file_path.empty()) return false;
  // An absolute path never starts with "-", so no program reads it as an option.
  const QString path = absolute_path(file_path);
  if (Platform::is_windows()) return _start("explorer.exe", {"/select,", QDir::toNativeSeparators(path)});
  if (Platform::is_macos()) return _start("open", {"-R", path});
  // Elsewhere the folder is opened; file managers have no common way to select a file.
  return _open(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

}  // namespace skivra
