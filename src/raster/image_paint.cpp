#include "raster/image_paint.h"

#include <QImage>
#include <QPainter>
#include <QRunnable>
#include <QSemaphore>
#include <QThreadPool>

#include <memory>

namespace skivra {

void ImagePaint::paint(QImage& image, const std::function<void(QPainter&)>& paint) {
  auto run = [&image, &paint] {
    QPainter painter(&image);
    paint(painter);
  };
  QThreadPool* pool = QThreadPool::globalInstance();
  if (pool->contains(QThread::currentThread())) {
    run();
    return;
  }
  QSemaphore done;
  std::unique_ptr<QRunnable> task(QRunnable::create([&] {
    run();
    done.release();
  }));
  task->setAutoDelete(false);
  if (!pool->tryStart(task.get())) {
    run();
    return;
  }
  // A task the pool queued instead of starting (its threads busy) is taken back and run here.
  while (!done.tryAcquire(1, 1)) {
    if (pool->tryTake(task.get())) {
      run();
      return;
    }
  }
}

}  // namespace skivra
