#pragma once
// One widget per control, and the binding that mirrors every property change of the control
// into its widget. The widgets hand the user's keys, mouse and focus to their control.

#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWidget>
#include <memory>

#include "platform/controls.h"
#include "platform/qt/qt_conversions.h"

// A Qt widget that stands for a control. A surface (picture, image, label) takes the keys and
// the mouse for its control alone; other widgets also keep their own Qt behaviour.
template <class Base>
class Bound : public Base {
  public:
    template <class... Args>
    explicit Bound(Control& control, bool surface, Args&&... args)
        : Base(std::forward<Args>(args)...), control_(control), surface_(surface) {
        if (surface_) this->setMouseTracking(true);
    }
    Control& control() const { return control_; }

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        // A held key repeats its key-down; its one key-up comes at the release.
        if (const std::int16_t vk = VirtualKeyOf(*e)) {
            control_.keyDown(vk, ShiftStateOf(e->modifiers()));
        }
        if (surface_) {
            e->accept();
        } else {
            Base::keyPressEvent(e);
        }
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        // An X server without detectable auto-repeat sends a release before every repeated
        // press: those are no release at all.
        const std::int16_t vk = VirtualKeyOf(*e);
        if (vk && !e->isAutoRepeat()) control_.keyUp(vk, ShiftStateOf(e->modifiers()));
        if (surface_) {
            e->accept();
        } else {
            Base::keyReleaseEvent(e);
        }
    }
    void focusInEvent(QFocusEvent* e) override {
        Base::focusInEvent(e);
        control_.setFocus();
    }
    void mousePressEvent(QMouseEvent* e) override {
        const QPointF p = inside(*e);
        control_.mouseDown(MouseButtonCode(e->button()), float(p.x()), float(p.y()),
                           ShiftStateOf(e->modifiers()));
        if (!surface_) Base::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const QPointF p = inside(*e);
        control_.mouseUp(MouseButtonCode(e->button()), float(p.x()), float(p.y()),
                         ShiftStateOf(e->modifiers()));
        if (!surface_) Base::mouseReleaseEvent(e);
    }
    // The second press of a double click is the double click alone, without a mouse-down.
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (surface_) {
            control_.dblClick();
        } else {
            Base::mouseDoubleClickEvent(e);
        }
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPointF p = inside(*e);
        control_.mouseMove(MouseButtonBits(e->buttons()), float(p.x()), float(p.y()),
                           ShiftStateOf(e->modifiers()));
        if (!surface_) Base::mouseMoveEvent(e);
    }

  private:
    // Mouse coordinates count from the drawable area, inside the border.
    QPointF inside(const QMouseEvent& e) const {
        return e.position() - QPointF(control_.border(), control_.border());
    }
    Control& control_;
    bool surface_;
};

// A picture box or an image: shows its bitmap as it was at the last refresh.
class PictureWidget : public Bound<QWidget> {
  public:
    PictureWidget(Control& control, const Bitmap& source, QWidget* parent);
    // Takes what is drawn now; shown at once, as a refresh of the platform paints at once.
    void showDrawing();
    const QImage& shown() const { return shown_; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    QRect drawableArea() const;  // inside the border
    const Bitmap& source_;
    QImage shown_;
};

// How a caption is drawn in a label of fixed size. It keeps the label's alignment and is
// narrowed (a horizontal stretch, down to MinimumCaptionStretch per cent) where it is too wide;
// text that still does not fit is drawn from its start and cut at the far end, whatever the
// alignment, so its beginning always shows. Narrowed text starts NarrowedCaptionIndent pixels
// in, clear of the rule or border at the label's left edge (the ranking's columns begin on
// their rules and end short of the next). A wrapped label breaks at blanks and is narrowed
// until its widest word fits.
constexpr int MinimumCaptionStretch = 50;
constexpr int NarrowedCaptionIndent = 2;
struct FittedCaption {
    QFont font;
    bool cut = false;  // even narrowed it is too wide: drawn left-aligned and cut at the right
    int indent = 0;    // pixels kept clear at the left
};
FittedCaption FitCaption(QFont font, const QString& caption, int room, bool wordWrap);

class LabelWidget : public Bound<QLabel> {
  public:
    LabelWidget(Label& control, QWidget* parent);
    // Fits the caption anew to the label's font and box (after any change of the three). A
    // label that is not on the screen is fitted when it is shown: measuring costs the loading
    // of its font, which a hidden banner may never need.
    void fitCaption();
    // The horizontal alignment the caption is drawn with.
    Qt::Alignment drawnAlignment() const;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    void fitNow();

    bool fitPending_ = false;
    bool cut_ = false;
    int indent_ = 0;
};

// A frame takes its caption when it comes on the screen, or is drawn off it. The style measures
// the title, in bold, at every change of the caption or the font, and start-up gives the frame
// its font after its caption: a title taken at once would load a face that is never drawn.
class FrameWidget : public Bound<QGroupBox> {
  public:
    FrameWidget(Control& control, QWidget* parent);
    void setCaption(const QString& caption);

  protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    void takeCaption();

    QString pendingCaption_;
    bool captionPending_ = false;
};

// Selection belongs to the control: a click asks the control, which selects the button (and
// deselects the others of its group) through its value.
class OptionWidget : public Bound<QRadioButton> {
  public:
    OptionWidget(OptionButton& control, QWidget* parent);

  protected:
    void nextCheckState() override;
};

// A command button takes its keys through its control, which may swallow a Space or an Enter
// before it presses the button; Qt's own press on those keys never happens.
class ButtonWidget : public Bound<QPushButton> {
  public:
    ButtonWidget(CommandButton& control, QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
};

// A line control drawn on its container; the mouse passes through it.
class LineWidget : public QWidget {
  public:
    LineWidget(LineControl& line, QWidget* parent);
    void place();

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    int thickness() const;
    LineControl& line_;
};

// Mirrors one control into its widget, from its creation until the binding ends.
class WidgetBinding : public ControlObserver {
  public:
    WidgetBinding(Control& control, QWidget* parentWidget);
    ~WidgetBinding() override;
    WidgetBinding(const WidgetBinding&) = delete;
    WidgetBinding& operator=(const WidgetBinding&) = delete;

    Control& control() const { return control_; }
    QWidget* widget() const { return widget_; }
    // Moves the widget into its container's widget (a frame, or the well picture).
    void setParentWidget(QWidget* parent);
    void applyAll();
    void propertyChanged(Control& control, Prop what) override;

  private:
    QWidget* createWidget(QWidget* parent);
    void applyProperty(Prop what);
    void applyCaption();
    void applyValue();
    void applyBounds();
    void applyColors();
    void applyAlignment();
    void applyPicture();

    Control& control_;
    QWidget* widget_;  // owned by its parent widget
};

// Where a control stands in its container's widget, in pixels: a frame measures its contents
// in twips, and a picture box places them inside its border.
QRect WidgetGeometry(const Control& control);
