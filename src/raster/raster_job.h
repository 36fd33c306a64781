#pragma once
#include <QImage>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "raster/svg_rasterizer.h"

namespace skivra {

// One rendering at a time of an SVG text over a base picture, drawn on a worker thread while
// the caller goes on until it needs the picture. The job owns its text and its pictures: the
// worker touches nothing else. The worker lives as long as the object (a thread of its own keeps
// the rasteriser's per-thread caches warm); destroying the object waits for a running job.
class RasterJob {
public:
  RasterJob() = default;
  RasterJob(const RasterJob&) = delete;
  RasterJob& operator=(const RasterJob&) = delete;
  ~RasterJob();

  // Starts drawing `text` over a copy of `base` (premultiplied ARGB). `buffer` is drawn into
  // when it has the base's size and format and nothing else shares it, so a job per frame
  // allocates nothing. A job still running is waited for first and its picture dropped.
  void start(std::string text, QImage base, QImage buffer);
  // Whether a job was started and not finished.
  bool started() const { return _started; }
  // The text of the job started last.
  const std::string& text() const { return _text; }
  // Waits for the job and hands over its picture: the base with the text drawn over it, or on
  // failure a picture whose content is undefined (kept for its memory). Without a job, `picture`
  // is left as it is and the result is a failure.
  RasterResult finish(QImage& picture);

  // Makes `picture` a copy of `base`, in place when it has the base's size and format and
  // nothing else shares it. False when there is no memory for the copy.
  static bool copy_base(QImage& picture, const QImage& base);

private:
  void _run();
  void _draw();
  // Waits until the worker is idle.
  void _wait(std::unique_lock<std::mutex>& lock) {
    _idle.wait(lock, [this] { return !_busy; });
  }

  std::mutex _mutex;
  std::condition_variable _wake, _idle;
  bool _busy = false, _stopping = false, _started = false;
  std::thread _thread;
  // Owned by the worker while _busy.
  std::string _text;
  QImage _base;
  QImage _picture;
  RasterResult _result;
};

}  // namespace skivra
