#include "model/pathdata_read_ahead.h"

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

namespace skivra {

namespace {

thread_local PathdataReadAhead* current_read_ahead = nullptr;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The values of the attributes named d in the text, in order, by a plain scan that knows no
// markup: a value found in a comment or in text is one no attribute asks for. Values with a
// reference are left out, since the attribute reads them decoded.
std::vector<std::string_view> d_values(std::string_view text, std::size_t& bytes) {
  std::vector<std::string_view> out;
  bytes = 0;
  const std::size_t n = text.size();
  for (std::size_t i = text.find('d'); i != std::string_view::npos; i = text.find('d', i + 1)) {
    if (i == 0 || !is_space(text[i - 1])) continue;
    std::size_t j = i + 1;
    while (j < n && is_space(text[j])) ++j;
    if (j >= n || text[j] != '=') continue;
    ++j;
    while (j < n && is_space(text[j])) ++j;
    if (j >= n || (text[j] != '"' && text[j] != '\'')) continue;
    const std::size_t end = text.find(text[j], j + 1);
    if (end == std::string_view::npos) break;
    const std::string_view value = text.substr(j + 1, end - j - 1);
    if (!value.empty() && value.find('&') == std::string_view::npos && value.find('<') == std::string_view::npos) {
      out.push_back(value);
      bytes += value.size();
    }
    i = end;
  }
  return out;
}

}  // namespace

// Threads kept for reading ahead: started for the first document that needs them and parked
// between documents, so that a document does not wait for threads to be made. One read-ahead
// has them at a time; another meanwhile gets none.
class PathdataReadAhead::Workers {
public:
  static Workers& instance() {
    static Workers workers;
    return workers;
  }
  ~Workers() {
    {
      std::lock_guard lock(_mutex);
      _stop = true;
    }
    _wake.notify_all();
    for (std::thread& t : _threads) t.join();
  }

  // Sets up to `count` threads to run `work` once each, making threads as needed; gives how
  // many were set.
  std::size_t start(std::function<void()> work, std::size_t count) {
    std::unique_lock lock(_mutex);
    if (_work) return 0;
    try {
      while (_threads.size() < count) _threads.emplace_back([this] { _loop(); });
    } catch (const std::system_error&) {
      // No more threads to be had: those there do the work.
    }
    const std::size_t given = std::min(count, _threads.size());
    if (given == 0) return 0;
    _work = std::move(work);
    _wanted = given;
    lock.unlock();
    _wake.notify_all();
    return given;
  }

  // Waits until no thread runs the work any more; threads not yet at it no longer start it.
  void finish() {
    std::unique_lock lock(_mutex);
    _wanted = 0;
    _idle.wait(lock, [this] { return _active == 0; });
    _work = nullptr;
  }

private:
  Workers() = default;

  void _loop() {
    std::unique_lock lock(_mutex);
    while (true) {
      _wake.wait(lock, [this] { return _stop || _wanted > 0; });
      if (_stop) return;
      --_wanted;
      ++_active;
      const std::function<void()>& work = _work;
      lock.unlock();
      work();
      lock.lock();
      if (--_active == 0) _idle.notify_all();
    }
  }

  std::mutex _mutex;
  std::condition_variable _wake, _idle;
  std::function<void()> _work;  // set while a read-ahead has the threads
  std::size_t _wanted = 0, _active = 0;
  bool _stop = false;
  std::vector<std::thread> _threads;
};

PathdataReadAhead::PathdataReadAhead(std::string_view text, const Formatter& formatter) : _formatter(formatter) {
  std::size_t bytes = 0;
  std::vector<std::string_view> values = d_values(text, bytes);
  const unsigned cores = std::thread::hardware_concurrency();
  const std::size_t workers = bytes < MIN_BYTES || cores < 2
                                  ? 0
                                  : std::min<std::size_t>({MAX_WORKERS, cores - 1, bytes / BYTES_PER_WORKER});
  if (workers == 0) return;
  _count = _back = values.size();
  _jobs = std::make_unique<Job[]>(_count);
  for (std::size_t k = 0; k < _count; ++k) _jobs[k].text = values[k];
  _workers = Workers::instance().start([this] { _work(); }, workers);
  if (_workers == 0) {
    _jobs.reset();
    _count = _back = 0;
    return;
  }
  _text = text;
  _outer = current_read_ahead;
  current_read_ahead = this;
}

PathdataReadAhead::~PathdataReadAhead() {
  if (!_jobs) return;
  _next.store(_count);
  Workers::instance().finish();
  current_read_ahead = _outer;
}

bool PathdataReadAhead::_read(Job& job) {
  int expected = FREE;
  if (!job.state.compare_exchange_strong(expected, TAKEN, std::memory_order_acquire)) return false;
  job.reading = PathdataParser::read_and_write(job.text, _formatter);
  job.state.store(DONE, std::memory_order_release);
  job.state.notify_all();
  return true;
}

void PathdataReadAhead::_work() {
  for (std::size_t k = _next.fetch_add(1); k < _count; k = _next.fetch_add(1)) _read(_jobs[k]);
}

bool PathdataReadAhead::_help() {
  // The workers take the jobs from the front: once one from the back is taken, all are.
  if (_back > _cursor && _read(_jobs[_back - 1])) {
    --_back;
    return true;
  }
  _back = _cursor;
  return false;
}

std::optional<PathdataParser::Reading> PathdataReadAhead::take(std::string_view value) {
  // Only a view of the text can be one of its values.
  const std::less<const char*> before;
  if (before(value.data(), _text.data()) || before(_text.data() + _text.size(), value.data())) return std::nullopt;
  // The values are found in document order, as the tree's reader asks for them.
  while (_cursor < _count && before(_jobs[_cursor].text.data(), value.data())) {
    Job& skipped = _jobs[_cursor++];
    int expected = FREE;
    skipped.state.compare_exchange_strong(expected, DONE);
  }
  if (_cursor == _count) return std::nullopt;
  Job& job = _jobs[_cursor];
  if (job.text.data() != value.data() || job.text.size() != value.size()) return std::nullopt;
  ++_cursor;
  // Read here when no worker has begun it; else read others from the back while the worker
  // reads it.
  if (!_read(job)) {
    for (int s = job.state.load(std::memory_order_acquire); s != DONE; s = job.state.load(std::memory_order_acquire))
      if (!_help()) job.state.wait(s, std::memory_order_acquire);
  }
  return std::move(job.reading);
}

PathdataParser::Reading PathdataReadAhead::read_and_write(std::string_view value, const Formatter& formatter) {
  if (PathdataReadAhead* ahead = current_read_ahead; ahead && &ahead->_formatter == &formatter) {
    if (std::optional<PathdataParser::Reading> reading = ahead->take(value)) return std::move(*reading);
  }
  return PathdataParser::read_and_write(value, formatter);
}

}  // namespace skivra
