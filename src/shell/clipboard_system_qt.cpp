/*
 * Implements the clipboard copy's system calls with Qt objects. `start` launches a program, feeds
 * it the input and hands it over wrapped in a `QtProcess`, which answers polls until it is
 * destroyed or detached. Destroying the wrapper ends a program that is still running, while
 * detaching lets it run on and leaves the `QProcess` to delete itself. The waits for a start, for
 * `which` and for a killed program are all bounded, and they block the calling thread.
 */
#include "shell/clipboard_system_qt.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <QTemporaryFile>

#include "base/frame_loop.h"
#include "base/log.h"
#include "base/platform.h"

namespace skivra {

namespace {

// Each argument stays one list element, so a path with spaces reaches the program whole without
// quoting.
QStringList to_list(const std::vector<std::string>& args) {
  QStringList list;
  for (const auto& arg : args) list << QString::fromStdString(arg);
  return list;
}

// A program left running keeps its process object until it ends on its own.
void keep_until_finished(QProcess* process) {
  QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
  // A process that has already ended emits no further `finished`, so without this check it would
  // never be deleted.
  if (process->state() == QProcess::NotRunning) process->deleteLater();
}

// Owns the `QProcess` until `detach`, which sets the pointer to null. From then on every method
// still answers: not running, no output, exit code -1.
class QtProcess : public ClipboardProcess {
public:
  explicit QtProcess(QProcess* process) : _process(process) {}
  ~QtProcess() override {
    if (!_process) return;
    // The kill comes before the delete, and the wait gives the program up to a second to be gone
    // by then.
    if (_process->state() != QProcess::NotRunning) {
      _process->kill();
      _process->waitForFinished(1000);
    }
    delete _process;
  }
  bool running() override {
    if (!_process) return false;
    // A poll without waiting: the state follows the program's end even between event-loop turns.
    if (_process->state() != QProcess::NotRunning) _process->waitForFinished(0);
    return _process->state() != QProcess::NotRunning;
  }
  std::vector<std::string> take_output() override {
    std::vector<std::string> lines;
    if (!_process) return lines;
    // All standard output comes before standard error, whatever order they were printed in. Empty
    // pieces are dropped: "a\n\nb\n" gives "a" and "b".
    const QByteArray bytes = _process->readAllStandardOutput() + _process->readAllStandardError();
    for (const QByteArray& line : bytes.split('\n'))
      if (!line.isEmpty()) lines.emplace_back(line.constData(), static_cast<std::size_t>(line.size()));
    return lines;
  }
  // Qt reports exit code 0 for a killed program: only a normal exit counts.
  bool exited_normally() override { return _process && _process->exitStatus() == QProcess::NormalExit; }
  int exit_code() override { return _process ? _process->exitCode() : -1; }
  void kill() override {
    if (_process) _process->kill();
  }
  void detach() override {
    if (!_process) return;
    keep_until_finished(_process);
    _process = nullptr;
  }

private:
  QProcess* _process;
};

}  // namespace

std::string ClipboardSystemQt::platform_name() { return Platform::get_os_name(); }

std::string ClipboardSystemQt::get_env(const std::string& name) { return Platform::get_env(name.c_str()); }

bool ClipboardSystemQt::tool_present(const std::string& tool) {
  QProcess which;
  which.start("which", {QString::fromStdString(tool)});
  // A `which` that cannot start or takes over two seconds counts as the tool being absent.
  if (!which.waitForFinished(2000)) {
    which.kill();
    which.waitForFinished(500);
    return false;
  }
  return which.exitStatus() == QProcess::NormalExit && which.exitCode() == 0;
}

std::unique_ptr<ClipboardProcess> ClipboardSystemQt::start(const std::string& program,
                                                           const std::vector<std::string>& args,
                                                           const std::string& input,
                                                           const std::map<std::string, std::string>& extra_env) {
  auto* process = new QProcess;
  if (!extra_env.empty()) {
    // A process environment replaces the inherited one as a whole, so the additions go into a copy
    // of the current environment.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : extra_env) env.insert(QString::fromStdString(name), QString::fromStdString(value));
    process->setProcessEnvironment(env);
  }
  process->start(QString::fromStdString(program), to_list(args));
  if (!process->waitForStarted(2000)) {
    delete process;
    return nullptr;
  }
  if (!input.empty()) process->write(input.data(), static_cast<qint64>(input.size()));
  // Closing gives the program its end of input once the written bytes are through; a tool reading
  // to the end would otherwise wait forever.
  process->closeWriteChannel();
  return std::make_unique<QtProcess>(process);
}

std::string ClipboardSystemQt::write_temp_file(const std::string& bytes, const std::string& extension) {
  QTemporaryFile file(QDir::tempPath() + "/exportXXXXXX." + QString::fromStdString(extension));
  // The file has to outlive this object, because a tool opens it by path later. The caller removes
  // it with `remove_file`.
  file.setAutoRemove(false);
  if (!file.open()) return {};
  const bool written = file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
  // Writes are buffered, so a failure such as a full disk may only show at the flush.
  const bool flushed = file.flush();
  const QString path = file.fileName();
  file.close();
  if (!written || !flushed) {
    QFile::remove(path);
    return {};
  }
  return path.toStdString();
}

void ClipboardSystemQt::remove_file(const std::string& path) { QFile::remove(QString::fromStdString(path)); }

void ClipboardSystemQt::set_clipboard_text(const std::string& text) {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(QString::fromStdString(text));
}

void ClipboardSystemQt::after(int ms, std::function<void()> fn) {
  // The timer takes seconds: 250 ms becomes 0.25, which an integer division would turn into 0.
  frame_loop().start_timer(ms / 1000.0, std::move(fn));
}

void ClipboardSystemQt::web_copy_image(const std::string&, const std::string&) {
  Log::error("There is no web page to copy the image to.");
}

}  // namespace skivra
