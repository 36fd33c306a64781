/*
 * Runs the update check as a dialog. The first show calls request, which gives the HTTP client a
 * callback; _completed turns the response into an error message or, through UpdateCheck::evaluate,
 * into the stored list that display_results draws. Toggling the prerelease box redraws from that
 * list without asking again, while the retry button sends a new request. The public settings are
 * read when the menu is shown or later, so they can still be changed after construction.
 */
#include "gui/widgets/qt_text.h"
#include "menus/update_menu.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/platform.h"
#include "base/translator.h"
#include "gui/frame/project_info.h"
#include "gui/frame/system_opener.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/interface_icons.h"

namespace skivra {

namespace {

// Returns a reference so that set_client_factory and make_client work on the same object, which is
// created empty on first use.
std::function<std::unique_ptr<HttpClient>()>& client_factory() {
  static std::function<std::unique_ptr<HttpClient>()> factory;
  return factory;
}


}  // namespace

void UpdateMenu::set_client_factory(std::function<std::unique_ptr<HttpClient>()> factory) {
  client_factory() = std::move(factory);
}

std::unique_ptr<HttpClient> UpdateMenu::make_client() {
  // An empty std::function tests false, so the Qt client is used until a factory is set, and again
  // once an empty one is set.
  return client_factory() ? client_factory()() : make_qt_http_client();
}

UpdateMenu::UpdateMenu(std::unique_ptr<HttpClient> client, QWidget* parent)
    : DialogPanel(parent), _client(std::move(client)) {
  setObjectName("update_menu");
  url = std::string(ProjectInfo::RELEASES_API_URL);
  current_version = std::string(ProjectInfo::VERSION);
  title_label()->setText(to_qstring(skivra::tr("Check for updates")));
  message_label()->hide();
  _version = new QLabel;
  // Without a fixed format QLabel guesses, and text that looks like markup would be rendered as
  // such.
  _version->setTextFormat(Qt::PlainText);
  _status = new QLabel;
  _status->setTextFormat(Qt::PlainText);
  _retry = new QToolButton;
  _retry->setIcon(InterfaceIcons::get("Reload"));
  _retry->setToolTip(to_qstring(skivra::tr("Retry")));
  _retry->setCursor(Qt::PointingHandCursor);
  auto* status_row = new QHBoxLayout;
  status_row->addWidget(_status, 1);
  status_row->addWidget(_retry);
  _results = new QLabel;
  _results->setObjectName("update_results");
  _results->setTextFormat(Qt::RichText);
  _results->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  // With this off, QLabel emits linkActivated rather than opening the address itself; the
  // connection at the end of the constructor depends on that.
  _results->setOpenExternalLinks(false);
  _results->setWordWrap(true);
  _results->setMinimumWidth(ui_round(260));
  _results->hide();
  _prereleases = new QCheckBox(to_qstring(skivra::tr("Show prereleases")));
  // Stays disabled until _completed learns that the running release is a prerelease.
  _prereleases->setEnabled(false);
  parts()->addWidget(_version);
  parts()->addLayout(status_row);
  parts()->addWidget(_results);
  parts()->addWidget(_prereleases);
  _close = add_button(skivra::tr("Close"));
  connect(_close, &QPushButton::clicked, this, [this] { close_dialog(); });
  connect(_retry, &QToolButton::clicked, this, [this] { request(); });
  connect(_prereleases, &QCheckBox::toggled, this, [this] { display_results(); });
  // Only https addresses open.
  connect(_results, &QLabel::linkActivated, this, [](const QString& link) { SystemOpener::open_url(link.toStdString()); });
}

UpdateMenu::~UpdateMenu() {
  // A request still running is dropped with the menu; nothing answers into freed widgets.
  if (_client) _client->abort();
  // _results_list is destroyed right after this body, before the base class. With the connection
  // cut, a late toggle cannot reach display_results and read it.
  QObject::disconnect(_prereleases, nullptr, this, nullptr);
}

void UpdateMenu::showEvent(QShowEvent* event) {
  DialogPanel::showEvent(event);
  // A show event also arrives when a hidden menu is shown again; the flag limits the automatic
  // request to the first one.
  if (_requested) return;
  _requested = true;
  _version->setText(to_qstring(skivra::tr("Current Version") + ": " + current_version));
  request();
}

void UpdateMenu::request() {
  // Hidden while the request runs, so the button cannot start a second one; display_error_message
  // brings it back.
  _retry->hide();
  _results->hide();
  _status->setText(to_qstring(skivra::tr("Retrieving information...")));
  if (!_client) {
    display_error_message("Error code -1");
    return;
  }
  // QPointer becomes null when the menu is destroyed, so an answer that arrives later does
  // nothing.
  QPointer<UpdateMenu> self(this);
  const bool started = _client->get(url, std::string(ProjectInfo::USER_AGENT), timeout_seconds,
                                    UpdateCheck::MAX_BODY_BYTES, [self](const HttpClient::Response& response) {
                                      if (self) self->_completed(response);
                                    });
  if (!started) display_error_message("Connection failed");
}

void UpdateMenu::_completed(const HttpClient::Response& response) {
  // Transport failures are dealt with first; only a response with Failure::NONE has a status and
  // body worth evaluating.
  switch (response.failure) {
    case HttpClient::Failure::TIMEOUT:
      display_error_message("Request timed out (" + std::to_string(timeout_seconds) + " sec)");
      return;
    case HttpClient::Failure::CONNECTION:
      display_error_message("Connection failed");
      return;
    case HttpClient::Failure::TOO_LARGE:
      display_error_message("Response too large");
      return;
    case HttpClient::Failure::OTHER:
      display_error_message("Error code " + std::to_string(response.failure_code));
      return;
    case HttpClient::Failure::NONE:
      break;
  }
  UpdateCheck::Outcome outcome = UpdateCheck::evaluate(response.status_code, response.body, current_version);
  if (!outcome.error.empty()) {
    display_error_message(outcome.error);
    return;
  }
  if (outcome.running_is_prerelease) {
    _prereleases->setEnabled(true);
    _prereleases->setCursor(Qt::PointingHandCursor);
    // setChecked would emit toggled and run display_results while _results_list still holds the
    // previous list. With signals blocked, the redraw waits until the new list is stored below.
    _prereleases->blockSignals(true);
    _prereleases->setChecked(true);
    _prereleases->blockSignals(false);
  }
  _results_list = std::move(outcome.results);
  display_results();
}

void UpdateMenu::display_error_message(const std::string& message) {
  _status->setText(to_qstring(skivra::tr("Update check failed")));
  // The label renders rich text, so the message and the translated link text are escaped before
  // they join the markup.
  _results->setText(to_qstring(UpdateCheck::escape(message) + "<br><a href=\"" + std::string(ProjectInfo::RELEASES_PAGE_URL) +
                      "\">" + UpdateCheck::escape(skivra::tr("View all releases")) + "</a>"));
  _results->show();
  _retry->show();
}

void UpdateMenu::display_results() {
  const bool show_pre = _prereleases->isChecked();
  _results->clear();
  // When the newer releases are all prereleases and the box is unticked, this is false and the
  // menu reports being up-to-date.
  if (!UpdateCheck::has_results(_results_list, show_pre)) {
    _status->setText(to_qstring(skivra::tr("Skivra is up-to-date.")));
    _results->hide();
    return;
  }
  _status->setText(to_qstring(skivra::tr("New versions available!")));
  _results->setText(to_qstring(UpdateCheck::results_text(_results_list, show_pre, Platform::is_web())));
  _results->show();
}

}  // namespace skivra
