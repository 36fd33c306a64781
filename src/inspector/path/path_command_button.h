#pragma once
#include <QColor>
#include <QPushButton>

namespace skivra {

// One entry of the path command picker: the letter and ":" in bold, then the command's name.
// Its letter's case says whether the command is relative.
class PathCommandButton : public QPushButton {
  Q_OBJECT

public:
  explicit PathCommandButton(char command_char, QWidget* parent = nullptr);

  char command_char() const { return _command_char; }
  void set_command_char(char command_char);
  // Disables the entry (or enables it again).
  void set_invalid(bool new_state = true);
  void set_warning(bool new_state = true);
  bool warned() const { return _warned; }
  // The colour of a warned entry's label.
  void set_warning_color(const QColor& color);

  // The label's font size after fitting it into the entry's width (13, else 12).
  int label_font_size() const { return _label_size; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

Q_SIGNALS:
  void pressed_custom(char cmd_char);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  QMarginsF _content_margins() const;
  double _label_width(int size) const;
  void _fit_label();

  char _command_char;
  bool _warned = false;
  QColor _warning_color = QColor(255, 190, 90);
  int _label_size = 13;
};

}  // namespace skivra
