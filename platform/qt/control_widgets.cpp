#include "platform/qt/control_widgets.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "platform/platform.h"

// --- PictureWidget

PictureWidget::PictureWidget(Control& control, const Bitmap& source, QWidget* parent)
    : Bound<QWidget>(control, true, parent), source_(source) {
    // Qt no longer clears the background for this widget, so paintEvent has to cover every pixel,
    // which its first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureWidget::showDrawing() {
    if (!control().visible()) return;  // taken when it is shown
    CopyToQImage(source_, shown_);
    // Only the drawable area: the border on the screen stays as it was.
    if (isVisible()) repaint(drawableArea());
}

QRect PictureWidget::drawableArea() const {
    const int b = control().border();
    return rect().adjusted(b, b, -b, -b);
}

void PictureWidget::paintEvent(QPaintEvent* e) {
    QPainter painter(this);
    const int b = control().border();
    const QRect inside = drawableArea();
    const QRect picture = QRect(inside.topLeft(), shown_.size()) & inside & e->rect();
    // Each pixel painted once: the border's rings cover the edge, the picture what it can, the
    // back colour the rest.
    const int rings = std::clamp(b, 0, 2);
    const QRegion room = QRegion(rect().adjusted(rings, rings, -rings, -rings)) - picture;
    const QColor back = ToQColor(control().backColor());
    for (const QRect& r : room & e->region())
        painter.fillRect(r, back);
    if (!picture.isEmpty())
        painter.drawImage(picture.topLeft(), shown_, picture.translated(-b, -b));
    if (!inside.contains(e->rect())) PaintBorder(painter, rect(), b);
}

// --- LabelWidget

LabelWidget::LabelWidget(Label& control, QWidget* parent) : Bound<QLabel>(control, true, parent) {
    // Without this Qt guesses the format, and a caption that looks like markup would be rendered
    // as such.
    setTextFormat(Qt::PlainText);
    setWordWrap(control.wordWrap);
    setFocusPolicy(Qt::NoFocus);
}

namespace {

int WidestWord(const QFontMetrics& metrics, const QString& caption) {
    int widest = 0;
    for (const QString& word : caption.split(QLatin1Char(' ')))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

int NeededWidth(const QFont& font, const QString& caption, bool wordWrap) {
    const QFontMetrics metrics(font);
    if (wordWrap) return WidestWord(metrics, caption);
    int widest = 0;
    for (const QString& line : caption.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

}  // namespace

FittedCaption FitCaption(QFont font, const QString& caption, int room, bool wordWrap) {
    const int needed = NeededWidth(font, caption, wordWrap);
    if (room <= 0 || needed <= room) return {font, false, 0};
    const int inner = std::max(1, room - NarrowedCaptionIndent);
    // Glyph widths do not shrink in exact proportion: step down until it fits.
    int stretch = std::clamp(100 * inner / needed, MinimumCaptionStretch, 99);
    font.setStretch(stretch);
    while (stretch > MinimumCaptionStretch && NeededWidth(font, caption, wordWrap) > inner)
        font.setStretch(--stretch);
    return {font, NeededWidth(font, caption, wordWrap) > inner, NarrowedCaptionIndent};
}

void LabelWidget::fitCaption() {
    if (isVisible()) {
        fitNow();
    } else {
        fitPending_ = true;
    }
}

void LabelWidget::showEvent(QShowEvent* e) {
    Bound<QLabel>::showEvent(e);
    if (fitPending_) fitNow();
}

void LabelWidget::fitNow() {
    fitPending_ = false;
    const FittedCaption fit = FitCaption(ToQFont(control().font()), text(),
                                         control().width() - 2 * control().border(), wordWrap());
    cut_ = fit.cut;
    indent_ = fit.indent;
    setFont(fit.font);
    update();
}

Qt::Alignment LabelWidget::drawnAlignment() const {
    return cut_ ? Qt::AlignLeft : alignment() & Qt::AlignHorizontal_Mask;
}

void LabelWidget::paintEvent(QPaintEvent*) {
    if (fitPending_) fitNow();  // drawn off the screen, as a grab of a hidden window does
    QPainter painter(this);
    const QRect room = contentsRect().adjusted(indent_, 0, 0, 0);
    painter.setFont(font());
    painter.setClipRect(room);
    const int flags = int(drawnAlignment() | (alignment() & Qt::AlignVertical_Mask)) |
                      (wordWrap() ? int(Qt::TextWordWrap) : 0);
    style()->drawItemText(&painter, room, flags, palette(), isEnabled(), text(), foregroundRole());
    painter.setClipping(false);
    PaintBorder(painter, rect(), control().border());
}

// --- FrameWidget

FrameWidget::FrameWidget(Control& control, QWidget* parent)
    : Bound<QGroupBox>(control, false, parent) {}

void FrameWidget::setCaption(const QString& caption) {
    pendingCaption_ = caption;
    captionPending_ = true;
    if (isVisible()) takeCaption();
}

void FrameWidget::showEvent(QShowEvent* e) {
    Bound<QGroupBox>::showEvent(e);
    if (captionPending_) takeCaption();
}

void FrameWidget::paintEvent(QPaintEvent* e) {
    if (captionPending_) takeCaption();  // drawn off the screen, as a grab of a hidden window does
    Bound<QGroupBox>::paintEvent(e);
}

void FrameWidget::takeCaption() {
    captionPending_ = false;
    setTitle(pendingCaption_);
}

// --- OptionWidget

OptionWidget::OptionWidget(OptionButton& control, QWidget* parent)
    : Bound<QRadioButton>(control, false, parent) {
    // Qt would otherwise uncheck the sibling buttons by itself, behind the backs of their
    // controls.
    setAutoExclusive(false);
}

// Qt calls this on a click to let the button change its own state. Here the control is clicked
// first and the button then shows whatever value the control ended up with.
void OptionWidget::nextCheckState() {
    auto& option = static_cast<OptionButton&>(control());
    option.click();
    setChecked(option.value());
}

// --- ButtonWidget

namespace {

// Qt tells the main Enter key (Key_Return) from the one on the keypad (Key_Enter); both count.
bool PressesButton(const QKeyEvent& e) {
    return e.key() == Qt::Key_Space || e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter;
}

}  // namespace

ButtonWidget::ButtonWidget(CommandButton& control, QWidget* parent)
    : Bound<QPushButton>(control, false, parent) {
    // Enter on a focused button is its own key; the window's default button is another matter.
    setAutoDefault(false);
    setDefault(control.defaultButton);
    connect(this, &QPushButton::clicked, [this] { this->control().click(); });
}

void ButtonWidget::keyPressEvent(QKeyEvent* e) {
    auto& button = static_cast<CommandButton&>(control());
    const std::int16_t vk = VirtualKeyOf(*e);
    const bool swallowed = vk && button.pressKey(vk, ShiftStateOf(e->modifiers())) == 0;
    if (PressesButton(*e) || swallowed) {
        e->accept();
    } else {
        QPushButton::keyPressEvent(e);  // arrows still move the focus
    }
}

void ButtonWidget::keyReleaseEvent(QKeyEvent* e) {
    const std::int16_t vk = VirtualKeyOf(*e);
    // Qt also sends releases while a held key repeats. Only the real one is passed on, so holding
    // a key down ends in a single keyUp.
    if (vk && !e->isAutoRepeat()) control().keyUp(vk, ShiftStateOf(e->modifiers()));
    if (PressesButton(*e)) {
        e->accept();
    } else {
        QPushButton::keyReleaseEvent(e);
    }
}

// --- LineWidget

LineWidget::LineWidget(LineControl& line, QWidget* parent) : QWidget(parent), line_(line) {
    // Clicks go through to whatever lies beneath the line.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

// A thick line grows around its ends, half its thickness on each side.
void LineWidget::place() {
    const int grow = (thickness() - 1) / 2;
    setGeometry(WidgetGeometry(line_).adjusted(-grow, -grow, thickness() - 1 - grow,
                                               thickness() - 1 - grow));
    // Needed even when the geometry stays the same: swapping only the y values of the two ends
    // flips the slope but leaves the rectangle as it was, and Qt would not repaint.
    update();
}

int LineWidget::thickness() const {
    // A width of zero or less counts as 1, so place never shrinks the rectangle.
    return std::max(1, line_.borderWidth);
}

void LineWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor color = ToQColor(line_.borderColor);
    // A level or upright line fills its rectangle, thickness and all.
    if (line_.x1() == line_.x2() || line_.y1() == line_.y2()) {
        painter.fillRect(rect(), color);
        return;
    }
    // The widget's rectangle spans the two ends and the thickness; find the ends again inside.
    const int t = thickness(), grow = (t - 1) / 2;
    // Takes off exactly what place added; the two calculations must stay alike.
    const QRect ends = rect().adjusted(grow, grow, -(t - 1 - grow), -(t - 1 - grow));
    // The rectangle does not tell which corners the line joins, so the order of the coordinates
    // decides. From (10, 50) to (40, 20) runs left to right but not top to bottom, hence from the
    // bottom left corner to the top right one.
    const bool leftToRight = line_.x1() <= line_.x2();
    const bool topToBottom = line_.y1() <= line_.y2();
    const QPoint from(leftToRight ? ends.left() : ends.right(),
                      topToBottom ? ends.top() : ends.bottom());
    const QPoint to(leftToRight ? ends.right() : ends.left(),
                    topToBottom ? ends.bottom() : ends.top());
    painter.setPen(QPen(color, t));
    painter.drawLine(from, to);
}

// --- geometry

namespace {

// Controls directly inside a frame are measured in twips, the others in pixels.
bool InFrame(const Control& c) {
    return c.container() && c.container()->kind() == ControlKind::Frame;
}

int TwipsToPixels(int twips, float twipsPerPixel) {
    // Rounds to the nearest pixel instead of cutting off: 100 twips at 15 a pixel are 6.67, so 7.
    return int(std::lround(twips / double(twipsPerPixel)));
}

}  // namespace

// The control's rectangle in pixels, relative to its parent widget. For a line it spans the two
// ends without the thickness, which LineWidget::place adds.
QRect WidgetGeometry(const Control& c) {
    int left = c.left(), top = c.top(), width = c.width(), height = c.height();
    if (c.kind() == ControlKind::Line) {
        const auto& line = static_cast<const LineControl&>(c);
        left = std::min(line.x1(), line.x2());
        top = std::min(line.y1(), line.y2());
        // Both end pixels count: from x 10 to x 40 is 31 wide, and a level line is 1 high rather
        // than 0.
        width = std::abs(line.x2() - line.x1()) + 1;
        height = std::abs(line.y2() - line.y1()) + 1;
    }
    if (InFrame(c)) {
        const float tx = platform().twipsPerPixelX(), ty = platform().twipsPerPixelY();
        QRect r(TwipsToPixels(left, tx), TwipsToPixels(top, ty), TwipsToPixels(width, tx),
                TwipsToPixels(height, ty));
        // A level line is 1 twip high here, which rounds to 0 pixels at 15 twips a pixel and would
        // vanish.
        if (c.kind() == ControlKind::Line) r.setSize(r.size().expandedTo(QSize(1, 1)));
        return r;
    }
    // Positions in a picture box count from inside its border, while Qt counts from the widget's
    // outer corner.
    if (c.container() && c.container()->kind() == ControlKind::PictureBox) {
        left += c.container()->border();
        top += c.container()->border();
    }
    return QRect(left, top, width, height);
}

// --- WidgetBinding

WidgetBinding::WidgetBinding(Control& control, QWidget* parentWidget)
    : control_(control), widget_(createWidget(parentWidget)) {
    control_.observer = this;
    control_.backendData = widget_;
}

WidgetBinding::~WidgetBinding() {
    // Cleared only while they still point here, so that a later binding of the same control keeps
    // its links. The widget itself is not deleted.
    if (control_.observer == this) control_.observer = nullptr;
    if (control_.backendData == widget_) control_.backendData = nullptr;
}

QWidget* WidgetBinding::createWidget(QWidget* parent) {
    switch (control_.kind()) {
        case ControlKind::PictureBox: {
            auto* w = new PictureWidget(control_, static_cast<PictureBox&>(control_).image, parent);
            w->setFocusPolicy(Qt::StrongFocus);  // a click gives it the focus, as on the platform
            return w;
        }
        case ControlKind::Image: {
            auto* w = new PictureWidget(control_, static_cast<Image&>(control_).picture, parent);
            w->setFocusPolicy(Qt::NoFocus);
            return w;
        }
        case ControlKind::Label:
            return new LabelWidget(static_cast<Label&>(control_), parent);
        case ControlKind::CommandButton:
            return new ButtonWidget(static_cast<CommandButton&>(control_), parent);
        case ControlKind::OptionButton:
            return new OptionWidget(static_cast<OptionButton&>(control_), parent);
        case ControlKind::Frame:
            return new FrameWidget(control_, parent);
        case ControlKind::ScrollBar: {
            auto* w = new Bound<QScrollBar>(control_, false, Qt::Vertical, parent);
            w->setSingleStep(1);
            w->setPageStep(1);
            w->setTracking(false);  // one change when the thumb is let go, as the platform does
            w->setFocusPolicy(Qt::StrongFocus);
            QObject::connect(w, &QScrollBar::valueChanged,
                             [this](int v) { static_cast<ScrollBar&>(control_).setValue(v); });
            return w;
        }
        case ControlKind::TextBox: {
            const auto& box = static_cast<TextBox&>(control_);
            auto* w = new Bound<QPlainTextEdit>(control_, false, parent);
            w->setReadOnly(box.readOnly);
            w->setLineWrapMode(box.multiLine ? QPlainTextEdit::WidgetWidth
                                             : QPlainTextEdit::NoWrap);
            w->setVerticalScrollBarPolicy(box.multiLine ? Qt::ScrollBarAsNeeded
                                                        : Qt::ScrollBarAlwaysOff);
            w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            return w;
        }
        case ControlKind::Line:
            return new LineWidget(static_cast<LineControl&>(control_), parent);
        case ControlKind::Form:
        case ControlKind::MenuItem:
            break;
    }
    return new QWidget(parent);
}

void WidgetBinding::setParentWidget(QWidget* parent) {
    // Qt hides a widget when it changes parent, so a visible control has to be shown again
    // afterwards.
    widget_->setParent(parent);
}

void WidgetBinding::applyAll() {
    // Visible comes after the looks and the place, so that the widget does not appear half set up.
    // Checked and Line are left out because Value and Bounds do the same work.
    for (Prop p :
         {Prop::Font, Prop::Caption, Prop::Range, Prop::Value, Prop::Bounds, Prop::Colors,
          Prop::Alignment, Prop::Border, Prop::Text, Prop::Enabled, Prop::Visible, Prop::Picture}) {
        propertyChanged(control_, p);
    }
}

void WidgetBinding::propertyChanged(Control&, Prop what) {
    applyProperty(what);
    // Each of these changes either the width the caption needs or the room it has. A font change
    // also replaces the stretched font with the plain one, so the fit must be worked out after
    // applyProperty.
    const bool fits =
        what == Prop::Caption || what == Prop::Font || what == Prop::Bounds || what == Prop::Border;
    if (auto* label = dynamic_cast<LabelWidget*>(widget_); label && fits) label->fitCaption();
}

void WidgetBinding::applyProperty(Prop what) {
    switch (what) {
        case Prop::Caption:
            applyCaption();
            break;
        case Prop::Enabled:
            widget_->setEnabled(control_.enabled());
            break;
        case Prop::Visible:
            widget_->setVisible(control_.visible());
            // Makes up for the drawing that showDrawing skipped while the control was hidden.
            if (control_.visible()) applyPicture();
            break;
        case Prop::Value:
        case Prop::Range:
        case Prop::Checked:
            applyValue();
            break;
        case Prop::Bounds:
        case Prop::Line:
            applyBounds();
            break;
        case Prop::Font:
            widget_->setFont(ToQFont(control_.font()));
            break;
        case Prop::Colors:
            applyColors();
            break;
        case Prop::Alignment:
            applyAlignment();
            break;
        case Prop::Border:
            if (auto* label = dynamic_cast<QLabel*>(widget_)) {
                // The margins keep a label's text off the border that its paintEvent draws over
                // the edge.
                const int b = control_.border();
                label->setContentsMargins(b, b, b, b);
            }
            widget_->update();
            break;
        case Prop::Picture:
            applyPicture();
            break;
        case Prop::Focus:
            // Does nothing when the widget already has the focus, as after a click. Losing the
            // focus needs no step here, since Qt takes it away when another widget gets it.
            if (control_.hasFocus() && !widget_->hasFocus())
                widget_->setFocus(Qt::OtherFocusReason);
            break;
        case Prop::Text:
            if (auto* text = dynamic_cast<QPlainTextEdit*>(widget_)) {
                text->setPlainText(ToQString(static_cast<TextBox&>(control_).text()));
            }
            break;
    }
}

void WidgetBinding::applyCaption() {
    const QString caption = ToQString(control_.caption());
    if (auto* label = dynamic_cast<QLabel*>(widget_)) {
        label->setText(caption);
    } else if (auto* button = dynamic_cast<QAbstractButton*>(widget_)) {
        button->setText(caption);
    } else if (auto* frame = dynamic_cast<FrameWidget*>(widget_)) {
        frame->setCaption(caption);
    }
}

void WidgetBinding::applyValue() {
    if (control_.kind() == ControlKind::OptionButton) {
        // setChecked does not go through nextCheckState, so the control is not clicked again.
        static_cast<QRadioButton*>(widget_)->setChecked(
            static_cast<OptionButton&>(control_).value());
    } else if (control_.kind() == ControlKind::ScrollBar) {
        auto& bar = static_cast<ScrollBar&>(control_);
        auto* w = static_cast<QScrollBar*>(widget_);
        const QSignalBlocker quiet(w);  // the control raised its own change already
        // The range goes first because Qt clamps the value to it: 80 set against an old range of 0
        // to 50 would end up as 50.
        w->setRange(bar.min(), bar.max());
        w->setValue(bar.value());
    }
}

void WidgetBinding::applyBounds() {
    // A line's rectangle must also make room for its thickness, which place sees to.
    if (auto* line = dynamic_cast<LineWidget*>(widget_)) {
        line->place();
        return;
    }
    widget_->setGeometry(WidgetGeometry(control_));
}

void WidgetBinding::applyColors() {
    QPalette palette = widget_->palette();
    const QColor back = ToQColor(control_.backColor()), fore = ToQColor(control_.foreColor());
    palette.setColor(QPalette::Window, back);
    // The text colour only where the control can be used: disabled text stays gray.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(g, QPalette::WindowText, fore);
    }
    // A text edit paints with Base and Text rather than Window and WindowText, so it needs the
    // same two colours under those roles.
    if (control_.kind() == ControlKind::TextBox) {
        palette.setColor(QPalette::Base, back);
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(g, QPalette::Text, fore);
        }
    }
    widget_->setPalette(palette);
    // Qt fills these kinds with the Window colour before they paint; a transparent one lets its
    // parent show through. Picture widgets are left out because they fill themselves.
    const bool filled = !control_.transparent() && (control_.kind() == ControlKind::Label ||
                                                    control_.kind() == ControlKind::OptionButton ||
                                                    control_.kind() == ControlKind::Frame);
    widget_->setAutoFillBackground(filled);
    widget_->update();
}

void WidgetBinding::applyAlignment() {
    auto* label = dynamic_cast<QLabel*>(widget_);
    if (!label) return;
    // Left is the fallback for any value other than Right or Center.
    Qt::Alignment h = Qt::AlignLeft;
    if (control_.alignment() == Align::Right) h = Qt::AlignRight;
    if (control_.alignment() == Align::Center) h = Qt::AlignHCenter;
    label->setAlignment(h | Qt::AlignTop);
}

void WidgetBinding::applyPicture() {
    // Only picture boxes and images have such a widget; for other kinds the call does nothing, so
    // applyProperty can make it for any control that turns visible.
    if (auto* picture = dynamic_cast<PictureWidget*>(widget_)) picture->showDrawing();
}
