#pragma once
#include <functional>
#include <memory>
#include <string>

namespace skivra {

// One GET at a time, answered once through its callback.
class HttpClient {
public:
  enum class Failure { NONE, TIMEOUT, CONNECTION, TOO_LARGE, OTHER };
  struct Response {
    Failure failure = Failure::NONE;
    int failure_code = 0;  // the client's own code, for OTHER
    int status_code = 0;
    std::string body;
  };
  using Done = std::function<void(const Response&)>;

  virtual ~HttpClient() = default;
  // False when the request cannot be started; done is then never called.
  virtual bool get(const std::string& url, const std::string& user_agent, int timeout_seconds, long long max_body,
                   Done done) = 0;
  // Drops a running request; its callback is not called.
  virtual void abort() = 0;
};

// Qt Network with certificate checks on, our own time-out and a cap on the body.
std::unique_ptr<HttpClient> make_qt_http_client();

}  // namespace skivra
