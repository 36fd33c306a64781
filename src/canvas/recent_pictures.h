#pragma once
#include <QImage>
#include <QSize>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace skivra {

// Pictures drawn lately, each with the key of what it shows, the latest last: a view shown
// again (a tab come back to) finds its picture as it was drawn. At most `capacity` are kept;
// a new one takes the storage of the oldest.
template <class Key>
class RecentPictures {
public:
  explicit RecentPictures(std::size_t capacity) : _capacity(std::max<std::size_t>(capacity, 1)) {}

  // The picture kept at the ratio for a key that `fits`, now the latest; null when there is none.
  template <class Fits>
  const QImage* find_if(Fits fits, double ratio) {
    auto it = std::find_if(_kept.begin(), _kept.end(), [&](const Kept& kept) {
      return kept.image.devicePixelRatio() == ratio && fits(kept.key);
    });
    if (it == _kept.end()) return nullptr;
    std::rotate(it, it + 1, _kept.end());
    return &_kept.back().image;
  }
  const QImage* find(const Key& key, double ratio) {
    return find_if([&key](const Key& kept) { return kept == key; }, ratio);
  }
  // Whether the latest picture is the key's.
  bool latest_is(const Key& key, double ratio) const {
    return !_kept.empty() && _kept.back().image.devicePixelRatio() == ratio && _kept.back().key == key;
  }
  // A transparent picture of `pixels` for the key, now the latest, for the caller to draw.
  QImage& add(Key key, QSize pixels, double ratio) {
    Kept kept;
    if (_kept.size() >= _capacity) {
      kept = std::move(_kept.front());
      _kept.erase(_kept.begin());
    }
    if (kept.image.size() != pixels) kept.image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    kept.image.setDevicePixelRatio(ratio);
    kept.image.fill(Qt::transparent);
    kept.key = std::move(key);
    _kept.push_back(std::move(kept));
    return _kept.back().image;
  }
  // A picture drawn elsewhere for the key, now the latest.
  void keep(Key key, QImage picture) {
    if (_kept.size() >= _capacity) _kept.erase(_kept.begin());
    _kept.push_back({std::move(key), std::move(picture)});
  }
  // The latest picture; none (a null image) before the first.
  const QImage& latest() const {
    static const QImage none;
    return _kept.empty() ? none : _kept.back().image;
  }
  void clear() { _kept.clear(); }

private:
  struct Kept {
    Key key{};
    QImage image;
  };
  std::size_t _capacity;
  std::vector<Kept> _kept;
};

}  // namespace skivra
