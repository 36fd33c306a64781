#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "model/pathdata_parser.h"

namespace skivra {

class Formatter;

// Reads the path data of a large document's d attributes on worker threads while the
// document's tree is built, as PathdataParser::read_and_write reads it, so that each attribute
// takes its reading instead of making it. The values are found by a plain scan of the text
// (a value with a reference is left out); the tree's reader takes the readings in document
// order and reads any other value itself. A document with little path data sets no thread to
// work; the threads are kept for the next document. While it lives with workers, it is the
// current read-ahead of the thread that made it.
class PathdataReadAhead {
public:
  // The path data text a document needs, in all, for workers to start.
  static constexpr std::size_t MIN_BYTES = 48 * 1024;
  // What one worker is given at least, and the most workers set to work.
  static constexpr std::size_t BYTES_PER_WORKER = 32 * 1024;
  static constexpr unsigned MAX_WORKERS = 3;

  // Starts reading the values found in `text`, which outlives this, under the formatter.
  PathdataReadAhead(std::string_view text, const Formatter& formatter);
  // Stops the workers after the jobs they are at and waits for them.
  ~PathdataReadAhead();
  PathdataReadAhead(const PathdataReadAhead&) = delete;
  PathdataReadAhead& operator=(const PathdataReadAhead&) = delete;

  // The reading of `value` when it is one of the values found (a view of the same characters
  // of the text); the values found before it are given up. None for any other value.
  std::optional<PathdataParser::Reading> take(std::string_view value);

  // The values found (none without workers), and the workers set to work.
  std::size_t size() const { return _count; }
  std::size_t workers() const { return _workers; }

  // PathdataParser::read_and_write, taking the reading from the current read-ahead when it
  // holds the value under the same formatter.
  static PathdataParser::Reading read_and_write(std::string_view value, const Formatter& formatter);

private:
  class Workers;
  enum State : int { FREE, TAKEN, DONE };
  struct Job {
    std::string_view text;
    std::atomic<int> state{FREE};
    PathdataParser::Reading reading;
  };

  void _work();
  // Reads the job when it is still free; true when it did.
  bool _read(Job& job);
  // Reads the last job still free, while the tree's reader waits for a worker; false when
  // there is none.
  bool _help();

  const Formatter& _formatter;
  std::string_view _text;
  std::unique_ptr<Job[]> _jobs;
  std::size_t _count = 0;
  std::atomic<std::size_t> _next{0};   // the next job a worker looks at
  std::size_t _cursor = 0;             // the next job the tree's reader looks at
  std::size_t _back = 0;               // the jobs from here on are taken or done
  std::size_t _workers = 0;
  PathdataReadAhead* _outer = nullptr;
};

}  // namespace skivra
