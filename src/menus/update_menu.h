#pragma once
#include <QLabel>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/dialogs/dialog_panel.h"
#include "menus/http_client.h"
#include "menus/update_check.h"

class QCheckBox;
class QLabel;
class QToolButton;

namespace skivra {

// The update check: asks the release list once when it opens and lists the releases newer than the
// running one, as links to their pages.
class UpdateMenu : public DialogPanel {
public:
  explicit UpdateMenu(std::unique_ptr<HttpClient> client, QWidget* parent = nullptr);
  ~UpdateMenu() override;

  void request();
  void display_error_message(const std::string& message);
  void display_results();

  // Where the list is asked (a setting); the running version; the wait in seconds.
  std::string url;
  std::string current_version;
  int timeout_seconds = 10;

  QLabel* status_label() const { return _status; }
  QLabel* results_label() const { return _results; }
  QWidget* results_panel() const { return _results; }
  QCheckBox* prerelease_toggle() const { return _prereleases; }
  QToolButton* retry_button() const { return _retry; }
  const std::vector<UpdateCheck::Release>& results() const { return _results_list; }

  // The client of new menus (tests answer from a local server).
  static void set_client_factory(std::function<std::unique_ptr<HttpClient>()> factory);
  static std::unique_ptr<HttpClient> make_client();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void _completed(const HttpClient::Response& response);

  std::unique_ptr<HttpClient> _client;
  std::vector<UpdateCheck::Release> _results_list;
  bool _requested = false;
  QLabel* _version = nullptr;
  QLabel* _status = nullptr;
  QToolButton* _retry = nullptr;
  QLabel* _results = nullptr;
  QCheckBox* _prereleases = nullptr;
  QPushButton* _close = nullptr;
};

}  // namespace skivra
