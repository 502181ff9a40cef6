#include "platform/ui/form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "platform/ui/dispatcher.h"
#include "platform/ui/qt/fonts.h"
#include "platform/ui/qt/qt_text.h"
#include "platform/ui/window_bounds.h"

namespace lunesk {

namespace {

class FormWidget : public QWidget {
 public:
  TForm* form = nullptr;

  // An outer size set while the window had no frame yet. A window manager
  // slower than the first activation's fallback frames the window after its
  // size was set; the client would keep the outer size and the window grow
  // by its frame, run after run. Without a window manager it stays unframed.
  std::optional<QSize> unframed_outer;

  QSize FrameExtra() const { return frameGeometry().size() - size(); }

  // Once the frame is known, the outer size set before it is set again.
  void KeepOuterSize() {
    if (!unframed_outer || !form) return;
    const QSize frame = FrameExtra();
    if (frame.isNull()) return;
    const QSize client = *unframed_outer - frame;
    unframed_outer.reset();
    form->SetClientSize(client.width(), client.height());
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (form->HandleCloseRequest()) {
      event->accept();
    } else {
      event->ignore();
    }
  }
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    form->HandleFirstShow();
  }
  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    form->HandleFirstActivation();
    KeepOuterSize();
  }
  void moveEvent(QMoveEvent* event) override {
    QWidget::moveEvent(event);
    KeepOuterSize();
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    KeepOuterSize();
  }
};

FormWidget* NewFormWidget() {
  auto* widget = new FormWidget;
  widget->setFont(WindowFont());
  return widget;
}

}  // namespace

TForm::TForm() : TWinControl(nullptr, NewFormWidget()) { static_cast<FormWidget*>(Widget())->form = this; }

TForm::~TForm() {
  // Controls are destroyed with the widget tree; detach them first.
  static_cast<FormWidget*>(Widget())->form = nullptr;
  delete Widget();
}

std::string TForm::Caption() const { return FromQString(Widget()->windowTitle()); }
void TForm::SetCaption(const std::string& caption) { Widget()->setWindowTitle(ToQString(caption)); }

int TForm::FrameExtraWidth() const { return Widget()->frameGeometry().width() - Widget()->width(); }
int TForm::FrameExtraHeight() const { return Widget()->frameGeometry().height() - Widget()->height(); }

int TForm::Width() const { return Widget()->frameGeometry().width(); }
int TForm::Height() const { return Widget()->frameGeometry().height(); }

void TForm::SetWidth(int width) { SetOuterSize(width, Height()); }
void TForm::SetHeight(int height) { SetOuterSize(Width(), height); }

// Any size, however large or small, leaves a window that fits the screen it
// is on and still shows its frame; one that would reach past the screen's
// edge is moved in (see window_bounds.h).
void TForm::SetOuterSize(int width, int height) {
  QWidget* widget = Widget();
  auto* form_widget = static_cast<FormWidget*>(widget);
  form_widget->unframed_outer.reset();
  const WindowSize frame{FrameExtraWidth(), FrameExtraHeight()};
  const QScreen* screen = widget->screen();
  const QRect area = screen ? screen->availableGeometry() : QRect();
  const QPoint corner = widget->frameGeometry().topLeft();
  const WindowRect placed = PlacedOuterRect({corner.x(), corner.y(), width, height}, frame,
                                            {area.x(), area.y(), area.width(), area.height()});
  if (placed.left != corner.x() || placed.top != corner.y()) widget->move(placed.left, placed.top);
  SetClientSize(placed.width - frame.width, placed.height - frame.height);
  if (frame.width == 0 && frame.height == 0) form_widget->unframed_outer = QSize(placed.width, placed.height);
}

void TForm::SetClientSize(int width, int height) {
  Widget()->resize(width, height);
  Realign();
}

void TForm::SetIcon(const std::string& file) {
  const QIcon icon(QString::fromStdString(file));
  Widget()->setWindowIcon(icon);
  QGuiApplication::setWindowIcon(icon);
}

void TForm::FinishCreate() {
  ApplyTabOrder();
  if (OnCreate) RunHandler([this] { OnCreate(this); });
}

void TForm::ApplyTabOrder() {
  QWidget* previous = nullptr;
  for (TControl* control : TabSequence()) {
    if (previous) QWidget::setTabOrder(previous, control->Widget());
    previous = control->Widget();
  }
}

void TForm::Show() {
  if (!shown_ && position_ == poScreenCenter) PlaceOnScreen();
  Widget()->show();
}

void TForm::Close() { Widget()->close(); }

void TForm::PlaceOnScreen() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  Widget()->move(area.center() - QPoint(Widget()->width() / 2, Widget()->height() / 2));
}

bool TForm::HandleCloseRequest() {
  TCloseAction action = caFree;
  if (OnClose && !RunHandler([&] { OnClose(this, action); })) return false;
  if (action == caNone) return false;
  if (OnClosed) QTimer::singleShot(0, Widget(), [this] { OnClosed(); });
  return true;
}

void TForm::HandleFirstShow() {
  if (shown_) return;
  shown_ = true;
  const std::vector<TControl*> sequence = TabSequence();
  for (TControl* control : sequence) {
    if (control->CanFocus()) {
      control->SetFocus();
      break;
    }
  }
  // A desktop that does not activate new windows still gets the first
  // activation, a moment after the window appeared.
  QTimer::singleShot(kActivationFallbackMs, Widget(), [this] { HandleFirstActivation(); });
}

// The first activation comes once the desktop has placed and framed the
// window, so that sizes set then are outer sizes. Later activations (after a
// message box, or switching back from another program) raise nothing.
void TForm::HandleFirstActivation() {
  if (activated_ || !shown_) return;
  activated_ = true;
  if (OnActivate) RunHandler([this] { OnActivate(this); });
}

}  // namespace lunesk
