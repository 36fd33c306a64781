/*
 * Passes one rendering at a time to a worker thread, using a mutex and two condition variables.
 * start() waits until the worker is idle, fills in the job and sets _busy; _run() draws and clears
 * _busy, after which finish() can move the picture out. The drawing runs without the lock, because
 * start() and finish() leave the job's data alone while _busy is set.
 */
#include "raster/raster_job.h"

#include <cstring>
#include <utility>

namespace skivra {

RasterJob::~RasterJob() {
  {
    std::unique_lock lock(_mutex);
    _wait(lock);
    _stopping = true;
  }
  _wake.notify_one();
  if (_thread.joinable()) _thread.join();
}

void RasterJob::start(std::string text, QImage base, QImage buffer) {
  {
    std::unique_lock lock(_mutex);
    _wait(lock);
    _text = std::move(text);
    _base = std::move(base);
    _picture = std::move(buffer);
    _result = {};
    _busy = true;
    _started = true;
  }
  // A new thread needs no wake-up, since its wait tests _busy before sleeping.
  if (!_thread.joinable())
    _thread = std::thread([this] { _run(); });
  else
    _wake.notify_one();
}

RasterResult RasterJob::finish(QImage& picture) {
  std::unique_lock lock(_mutex);
  if (!_started) return {false, "No rendering was started."};
  _wait(lock);
  _started = false;
  // Gives up this job's share of the base's pixels.
  _base = QImage();
  picture = std::move(_picture);
  _picture = QImage();
  return std::move(_result);
}

void RasterJob::_run() {
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _busy || _stopping; });
    if (!_busy) return;
    lock.unlock();
    _draw();
    lock.lock();
    _busy = false;
    _idle.notify_all();
  }
}

bool RasterJob::copy_base(QImage& picture, const QImage& base) {
  if (picture.size() == base.size() && picture.format() == base.format() &&
      picture.bytesPerLine() == base.bytesPerLine() && picture.isDetached()) {
    std::memcpy(picture.bits(), base.constBits(), static_cast<size_t>(base.sizeInBytes()));
  } else {
    picture = base.copy();
  }
  return !picture.isNull() || base.isNull();
}

void RasterJob::_draw() {
  if (!copy_base(_picture, _base)) {
    _result = {false, "Not enough memory for the image."};
    return;
  }
  _result = SvgRasterizer::render_over(_picture, _text);
}

}  // namespace skivra
