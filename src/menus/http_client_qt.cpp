/*
 * Runs one GET at a time on Qt Network and reports it through a single callback. Three events can
 * end a request: the reply finishing, the timer running out or the download passing the size cap.
 * Each path takes the callback out, resets the client through abort() and only then calls it. The
 * work is driven by signals, so it needs a running Qt event loop.
 */
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "menus/http_client.h"

namespace skivra {

namespace {

class QtHttpClient : public HttpClient {
public:
  ~QtHttpClient() override { abort(); }

  bool get(const std::string& url, const std::string& user_agent, int timeout_seconds, long long max_body,
           Done done) override {
    // A running request is dropped without its callback, even if the new address is then refused.
    abort();
    const QUrl address(QString::fromStdString(url));
    if (!address.isValid() || (address.scheme() != "https" && address.scheme() != "http")) return false;
    QNetworkRequest request(address);
    request.setRawHeader("User-Agent", QByteArray::fromStdString(user_agent));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    _reply = _manager.get(request);
    if (!_reply) return false;
    _done = std::move(done);
    _max_body = max_body;
    QObject::connect(_reply, &QNetworkReply::downloadProgress, _reply, [this](qint64 received, qint64) {
      if (received > _max_body) _finish_with(Failure::TOO_LARGE);
    });
    QObject::connect(_reply, &QNetworkReply::finished, _reply, [this] { _finished(); });
    _timer.setSingleShot(true);
    // Each call connects the time-out again; without this, earlier connections would pile up on
    // the reused timer.
    _timer.disconnect();
    QObject::connect(&_timer, &QTimer::timeout, &_timer, [this] { _finish_with(Failure::TIMEOUT); });
    // The timer is not restarted on progress, so the limit covers the whole transfer.
    _timer.start(timeout_seconds * 1000);
    return true;
  }

  void abort() override {
    _timer.stop();
    _done = nullptr;
    if (QNetworkReply* reply = _reply) {
      _reply = nullptr;
      // QNetworkReply::abort() emits finished, so the signals are cut first. Deletion is deferred
      // because this can run inside one of the reply's own signals.
      reply->disconnect();
      reply->abort();
      reply->deleteLater();
    }
  }

private:
  void _finish_with(Failure failure) {
    Response response;
    response.failure = failure;
    // Moved out first, since abort() clears _done. The callback runs last, so a get() it starts is
    // not undone here.
    Done done = std::move(_done);
    abort();
    if (done) done(response);
  }

  void _finished() {
    QNetworkReply* reply = _reply;
    if (!reply) return;
    Response response;
    const auto error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
      // An answer from the server: its status decides, not Qt's error number.
      response.status_code = status.toInt();
      // One byte past the cap tells a full body from an oversized one: with a cap of 100, reading
      // 101 bytes means too large.
      const QByteArray body = reply->read(_max_body + 1);
      if (body.size() > _max_body) {
        _finish_with(Failure::TOO_LARGE);
        return;
      }
      response.body.assign(body.constData(), static_cast<std::size_t>(body.size()));
    } else if (error == QNetworkReply::ConnectionRefusedError || error == QNetworkReply::RemoteHostClosedError ||
               error == QNetworkReply::HostNotFoundError || error == QNetworkReply::NetworkSessionFailedError ||
               error == QNetworkReply::TemporaryNetworkFailureError || error == QNetworkReply::UnknownNetworkError) {
      response.failure = Failure::CONNECTION;
    } else {
      response.failure = Failure::OTHER;
      response.failure_code = static_cast<int>(error);
    }
    Done done = std::move(_done);
    abort();
    if (done) done(response);
  }

  QNetworkAccessManager _manager;
  QPointer<QNetworkReply> _reply;
  QTimer _timer;
  Done _done;
  long long _max_body = 0;
};

}  // namespace

std::unique_ptr<HttpClient> make_qt_http_client() { return std::make_unique<QtHttpClient>(); }

}  // namespace skivra
