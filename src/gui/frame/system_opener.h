#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <string>
#include <string_view>

namespace skivra {

// Asks the operating system to open addresses and files. Nothing goes through a shell:
// addresses go to the desktop services, programs get their arguments as a list.
class SystemOpener {
public:
  SystemOpener() = delete;

  // Opens an https address in the default browser; any other address is refused.
  static bool open_url(std::string_view url);
  // Opens the file in its default application; false for an empty path.
  static bool open_svg(const std::string& file_path);
  // Shows the file in the system's file manager; false for an empty path.
  static bool open_svg_folder(const std::string& file_path);

  // What actually opens things; tests replace it.
  struct Backend {
    std::function<bool(const QUrl&)> open_url;
    std::function<bool(const QString& program, const QStringList& arguments)> start_detached;
  };
  // Returns the previous backend; an empty member falls back to the system's.
  static Backend set_backend(Backend backend);

private:
  static bool _open(const QUrl& url);
  static bool _start(const QString& program, const QStringList& arguments);
};

}  // namespace skivra
