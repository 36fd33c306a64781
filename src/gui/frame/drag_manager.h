#pragma once
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace skivra {

// What a drag carries: a kind that targets test, and the payload of that kind.
struct DragData {
  std::string kind;
  std::any payload;
};

// Drag and drop inside the window. A source is watched for left-button presses; once the
// pointer has moved farther than the threshold with the button held, the source is asked for
// its data (and may set a preview widget). While the drag lasts the preview follows the
// pointer and the target under it is asked whether it takes the data; the release drops on
// it. Every drag is announced when it begins and when it ends, dropped or not.
class DragManager : public QObject {
  Q_OBJECT

public:
  // The data of a drag from the source, pressed at press_pos (source coordinates); nothing
  // when there is nothing to drag there.
  using DataProvider = std::function<std::optional<DragData>(QPoint press_pos)>;
  // Positions are in the target's coordinates.
  struct Target {
    std::function<bool(QPoint pos, const DragData& data)> can_drop;
    std::function<void(QPoint pos, const DragData& data)> drop;
    // The pointer left the target (or the drag ended over it): clear drop indicators.
    std::function<void()> leave;
  };

  // Distance, in interface units, the pointer moves with the button held before a drag begins.
  static constexpr double DRAG_THRESHOLD = 10.0;

  explicit DragManager(QWidget* window, QObject* parent = nullptr);
  ~DragManager() override;

  void add_source(QWidget* source, DataProvider provider);
  void remove_source(QWidget* source);
  void add_target(QWidget* target, Target hooks);
  void remove_target(QWidget* target);

  // Sets the preview of the drag that is beginning (from a data provider) or in progress. The
  // manager owns it from then on; it never takes pointer events.
  void set_drag_preview(QWidget* preview);
  // Starts a drag at once, as if the source had been pressed and moved past the threshold.
  void force_drag(QWidget* source, DragData data, QWidget* preview = nullptr);
  // Ends a drag in progress without a drop.
  void cancel();

  bool is_dragging() const { return _dragging; }
  // Whether the last drag that ended was dropped on a target.
  bool is_drag_successful() const { return _last_successful; }
  const DragData* drag_data() const { return _dragging ? &_data : nullptr; }
  QWidget* preview() const { return _preview; }
  // The target under the pointer that takes the data, if any.
  QWidget* hovered_target() const { return _hovered; }

Q_SIGNALS:
  void drag_began();
  void drag_ended(bool dropped);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  struct Press {
    QPointer<QWidget> source;
    QPoint local;
    QPoint global;
  };
  void _begin(QWidget* source, DragData data, QPoint global);
  void _move(QPoint global);
  void _release(QPoint global);
  void _end(bool dropped);
  // The registered target under a point of the screen, or null.
  QWidget* _target_at(QPoint global) const;
  void _set_hovered(QWidget* target);
  void _place_preview(QPoint global);
  void _free_preview();

  QPointer<QWidget> _window;
  std::map<QWidget*, DataProvider> _sources;
  std::map<QWidget*, Target> _targets;
  std::optional<Press> _press;
  bool _dragging = false;
  bool _last_successful = false;
  DragData _data;
  QPointer<QWidget> _source;
  QPointer<QWidget> _preview;
  QPointer<QWidget> _hovered;
};

}  // namespace skivra
