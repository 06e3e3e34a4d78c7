#include "platform/qt/form_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/platform.h"

// --- MenuBinding

MenuBinding::MenuBinding(MenuItem& item, QAction* action) : item_(item), action_(action) {
    // The item now points back at this very object, so it has to stay at its address. FormView
    // therefore keeps the bindings behind unique_ptr: a growing vector moves the pointers, not the
    // bindings.
    item_.observer = this;
    item_.backendData = action_;
}

MenuBinding::~MenuBinding() {
    // Each pointer is cleared only if it is still ours; a binding made later for the same item
    // keeps its registration.
    if (item_.observer == this) item_.observer = nullptr;
    if (item_.backendData == action_) item_.backendData = nullptr;
}

void MenuBinding::applyAll() {
    for (Prop p : {Prop::Caption, Prop::Checked, Prop::Enabled, Prop::Visible}) {
        propertyChanged(item_, p);
    }
}

void MenuBinding::propertyChanged(Control&, Prop what) {
    switch (what) {
        case Prop::Caption:
            // Some styles draw a separator that has a text as a section title, so its caption is
            // left out.
            if (!item_.isSeparator()) action_->setText(ToQString(item_.caption()));
            break;
        case Prop::Checked:
            applyChecked();
            break;
        case Prop::Enabled:
            action_->setEnabled(item_.enabled());
            break;
        case Prop::Visible:
            action_->setVisible(item_.visible());
            break;
        default:
            break;
    }
}

// Only a checked item shows the check box, as the platform's menus show nothing for an
// unchecked one.
void MenuBinding::applyChecked() {
    // A submenu's action opens a menu and a separator is only a line, so neither takes a check
    // mark.
    if (!item_.items.empty() || item_.isSeparator()) return;
    action_->setCheckable(item_.checked());
    action_->setChecked(item_.checked());
}

// --- FormView

Qt::WindowFlags FormWindowFlags(const Form& form, bool dialog) {
    // CustomizeWindowHint drops Qt's default set of title bar buttons, so just the boxes added
    // below are asked for. A main form with a close box, a minimize box and a fixed border gets
    // close and minimize but no maximize; as a dialog it loses minimize too.
    Qt::WindowFlags flags =
        (dialog ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (form.closeBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (form.minimizeBox && !dialog) flags |= Qt::WindowMinimizeButtonHint;
    if (form.maximizeBox && !form.fixedBorder) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

// --- FormSurface

FormSurface::FormSurface(const Form& form, QWidget* parent) : QWidget(parent), form_(form) {
    // Qt fills the surface with the palette's Window colour before paintEvent runs;
    // FormView::applyColors sets that colour.
    setAutoFillBackground(true);
}

// Lines go first and texts second, so a text lies over a line that crosses it; within each list a
// later entry covers an earlier one.
void FormSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (const DrawnLine& line : form_.drawnLines) {
        painter.setPen(ToQColor(line.color));
        painter.drawLine(line.x1, line.y1, line.x2, line.y2);
    }
    for (const PrintedText& text : form_.printed) {
        const QString line = ToQString(text.text);
        const QFont font = fittedFont(ToQFont(text.font), line, text.x);
        painter.setFont(font);
        painter.setPen(ToQColor(text.color));
        // drawText counts y from the baseline, while the stored y is the top of the line. With y
        // 10 and an ascent of 12 the baseline lies at 22.
        painter.drawText(text.x, text.y + QFontMetrics(font).ascent(), line);
    }
}

// The installed faces are wider than the ones the windows were designed for: a line that
// would run past the right edge is narrowed, keeping a margin as wide as its leading blanks
// (at most a few pixels: a long indent is no margin).
QFont FormSurface::fittedFont(QFont font, const QString& line, int left) const {
    const QFontMetrics metrics(font);
    qsizetype leading = 0;
    while (leading < line.size() && line[leading].isSpace())
        ++leading;
    const int margin = std::min(8, metrics.horizontalAdvance(line.left(leading)));
    // With a width of 400, left 20 and margin 8 the room is 372; a line needing 465 gets a stretch
    // of 100 * 372 / 465 = 80. The stretch stops at 50, so a line more than twice as wide as its
    // room still runs over. Without room the font stays as it is.
    const int room = width() - left - margin;
    const int needed = metrics.horizontalAdvance(line);
    if (room > 0 && needed > room) font.setStretch(std::max(50, 100 * room / needed));
    return font;
}

// --- FormView

FormView::FormView(Form& form, QWidget* window, FormSurface* client, bool modal)
    : form_(form), window_(window), client_(client), modal_(modal) {
    // The widgets come from the control list as it stands now; a control added to the form later
    // gets none from this view.
    buildWidgets();
    form_.observer = this;
    form_.backendData = window_;
}

FormView::~FormView() {
    if (form_.observer == this) form_.observer = nullptr;
    if (form_.backendData == window_) form_.backendData = nullptr;
}

void FormView::buildWidgets() {
    for (Control* c : form_.controls) {
        // Menu items become actions in buildMenus, and the form itself is represented by the
        // window.
        if (c->kind() == ControlKind::MenuItem || c->kind() == ControlKind::Form) continue;
        widgets_.push_back(std::make_unique<WidgetBinding>(*c, client_));
        widgetOf_[c] = widgets_.back()->widget();
    }
    // Containers may come after their contents in the list; place the contents afterwards.
    for (auto& binding : widgets_) {
        // Every widget starts on the client area and moves only if its container has a widget too.
        // So a button listed before its frame still ends up inside the frame.
        if (Control* container = binding->control().container()) {
            auto it = widgetOf_.find(container);
            if (it != widgetOf_.end()) binding->setParentWidget(it->second);
        }
    }
}

// Call this once, before applyAll: a second call would add the menus again, and bindings made
// after applyAll would miss their first fill. A top item is bound to its menu's own action, so
// hiding or disabling the item acts on the whole menu.
void FormView::buildMenus(QMenuBar& bar) {
    for (MenuItem* top : form_.menuBar) {
        QMenu* menu = bar.addMenu(ToQString(top->caption()));
        menus_.push_back(std::make_unique<MenuBinding>(*top, menu->menuAction()));
        actionOf_[top] = menu->menuAction();
        addMenuItems(*menu, top->items);
    }
}

void FormView::addMenuItems(QMenu& menu, const std::vector<MenuItem*>& items) {
    for (MenuItem* item : items) {
        QAction* action = nullptr;
        if (item->isSeparator()) {
            action = menu.addSeparator();
        } else if (!item->items.empty()) {
            QMenu* sub = menu.addMenu(ToQString(item->caption()));
            action = sub->menuAction();
            addMenuItems(*sub, item->items);
        } else {
            action = menu.addAction(ToQString(item->caption()));
            if (!item->shortcut.empty()) {
                action->setShortcut(QKeySequence(QString::fromStdString(item->shortcut)));
            }
            // Qt toggles a checkable action itself; the item decides, and the action follows.
            QObject::connect(action, &QAction::triggered, [this, item] {
                item->click();
                // If the click leaves a checked item checked, Qt has already toggled its action
                // off; these calls put the mark back even when the item reports no change.
                auto it = actionOf_.find(item);
                if (it != actionOf_.end()) {
                    it->second->setCheckable(item->checked());
                    it->second->setChecked(item->checked());
                }
            });
        }
        menus_.push_back(std::make_unique<MenuBinding>(*item, action));
        actionOf_[item] = action;
    }
}

// The bounds come after the captions and menus, because applyBounds measures the window and the
// menu bar's height counts in it. Showing the window is left to the caller.
void FormView::applyAll() {
    for (auto& binding : widgets_)
        binding->applyAll();
    for (auto& binding : menus_)
        binding->applyAll();
    window_->setWindowTitle(ToQString(form_.caption()));
    if (!form_.icon.empty())
        window_->setWindowIcon(QIcon(QPixmap::fromImage(ToQImage(form_.icon))));
    applyColors();
    applyBounds();
    if (form_.focused) {
        if (QWidget* w = widgetOf(*form_.focused)) w->setFocus(Qt::OtherFocusReason);
    }
}

QWidget* FormView::widgetOf(const Control& control) const {
    auto it = widgetOf_.find(&control);
    return it == widgetOf_.end() ? nullptr : it->second;
}

QAction* FormView::actionOf(const MenuItem& item) const {
    auto it = actionOf_.find(&item);
    return it == actionOf_.end() ? nullptr : it->second;
}

void FormView::propertyChanged(Control&, Prop what) {
    switch (what) {
        case Prop::Caption:
            window_->setWindowTitle(ToQString(form_.caption()));
            break;
        case Prop::Bounds:
            applyBounds();
            break;
        case Prop::Colors:
            applyColors();
            break;
        case Prop::Enabled:
            window_->setEnabled(form_.enabled());
            break;
        case Prop::Picture:
            // update() only schedules a paint, so several prints in a row can end in a single
            // repaint.
            client_->update();
            break;
        case Prop::Visible:
            // A modal window is shown by its own loop; hiding it ends that loop.
            if (!form_.visible()) {
                window_->hide();
            } else if (!modal_) {
                window_->show();
            }
            break;
        default:
            break;
    }
}

void FormView::applyColors() {
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, ToQColor(form_.backColor()));
    client_->setPalette(palette);
}

void FormView::applyBounds() {
    client_->setFixedSize(std::max(1, form_.clientWidth()), std::max(1, form_.clientHeight()));
    if (QLayout* layout = window_->layout()) layout->activate();
    // A form that was never placed is left where the window system puts it.
    if (!moving_ && (form_.outerLeft() != 0 || form_.outerTop() != 0)) {
        const double tx = WindowTwipsPerPixelX(), ty = WindowTwipsPerPixelY();
        const QPoint at(int(std::lround(form_.outerLeft() / tx)),
                        int(std::lround(form_.outerTop() / ty)));
        if (window_->pos() != at) window_->move(at);
    }
    updateFrameExtent();
}

void FormView::updateFrameExtent() {
    // A dialog not yet shown keeps what the platform told it when it was made.
    if (modal_ && !window_->isVisible()) return;
    // Before the window is first shown its frame is unknown, but the menu bar already counts.
    const QSize outer =
        window_->isVisible() ? window_->frameGeometry().size() : window_->sizeHint();
    // A framed window of 406 by 351 around a client of 400 by 300 gives an extent of 6 by 51.
    // Before the first show the size hint holds no frame, only the client and the menu bar.
    form_.setFrameExtent(outer.width() - client_->width(), outer.height() - client_->height());
}

void FormView::windowMoved() {
    moving_ = true;
    form_.setOuterPosition(window_->x() * WindowTwipsPerPixelX(),
                           window_->y() * WindowTwipsPerPixelY());
    moving_ = false;
}

// --- MainWindow

namespace {

// The bar's overflow button takes the style's arrow icon, a built-in PNG, and Qt asks every
// image format plugin whether it reads PNG before it looks at its own reader: each plugin is
// loaded, with the loader's lock, for nothing. With no plugin folder in sight the built-in
// reader answers at once; the folders are back before anything else is read.
QMenuBar* MenuBarWithoutPlugins(QMainWindow& window) {
    const QStringList folders = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    QMenuBar* bar = window.menuBar();
    QCoreApplication::setLibraryPaths(folders);
    return bar;
}

}  // namespace

MainWindow::MainWindow(Form& form) : QMainWindow(nullptr, FormWindowFlags(form, false)) {
    auto* client = new FormSurface(form, this);
    setCentralWidget(client);
    view_ = std::make_unique<FormView>(form, this, client, false);
    view_->buildMenus(*MenuBarWithoutPlugins(*this));
    layout()->setSizeConstraint(QLayout::SetFixedSize);  // a fixed border: no resizing
    view_->applyAll();
}

void MainWindow::closeEvent(QCloseEvent* e) {
    // The form decides: its unload handler may keep the window open.
    e->ignore();
    view_->form().requestClose();
}

void MainWindow::moveEvent(QMoveEvent* e) {
    QMainWindow::moveEvent(e);
    // Moves before the window is visible are not the user's; recording them would give a position
    // to a form that was never placed.
    if (isVisible()) view_->windowMoved();
}

void MainWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    view_->updateFrameExtent();
}

void MainWindow::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    view_->updateFrameExtent();
}

// --- DialogWindow

DialogWindow::DialogWindow(Form& form, QWidget* parent)
    : QDialog(parent, FormWindowFlags(form, true)) {
    auto* layout = new QVBoxLayout(this);
    // Margins or spacing would be counted as frame by updateFrameExtent.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* client = new FormSurface(form, this);
    layout->addWidget(client);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    view_ = std::make_unique<FormView>(form, this, client, true);
    if (!form.menuBar.empty()) {
        auto* bar = new QMenuBar(this);
        layout->setMenuBar(bar);
        view_->buildMenus(*bar);
    }
    view_->applyAll();
}

// The window manager may draw a close button on a dialog that has no close box: a click on it
// does what the dialog's own closing button does, resuming the game and all.
void DialogWindow::closeEvent(QCloseEvent* e) {
    e->ignore();
    Form& form = view_->form();
    if (form.closeBox) {
        form.requestClose();
    } else if (form.closeButton) {
        form.closeButton->click();
    }
}

// Escape closes nothing: a dialog closes only through its own buttons.
void DialogWindow::reject() {
    // QDialog calls this on Escape. With a close box the key takes the same path as the box;
    // without one nothing happens. The base version is not called, so the dialog stays open until
    // the form ends it.
    if (view_->form().closeBox) view_->form().requestClose();
}

void DialogWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The dialog is visible now, so its measured extent replaces the estimate that the platform
    // gave in formCreated.
    view_->updateFrameExtent();
}
