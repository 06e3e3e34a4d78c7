#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QThread>

#include "platform/controls.h"
#include "platform/date_time_text.h"
#include "platform/qt/form_window.h"
#include "platform/qt/quit_signals.h"
#include "platform/qt/x11_keyboard.h"
#include "platform/sdl/sound_module.h"

namespace {

// The classic gray of the game's windows, and a Japanese face for menus and message boxes.
void SetApplicationLook() {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, ToQColor(ColorLightGray));
    palette.setColor(QPalette::Button, ToQColor(ColorLightGray));
    palette.setColor(QPalette::Base, ToQColor(ColorWhite));
    // The groups are set one by one because a colour set without a group would also apply to
    // disabled text, which has to stay gray.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        palette.setColor(QPalette::Active, role, ToQColor(ColorBlack));
        palette.setColor(QPalette::Inactive, role, ToQColor(ColorBlack));
        palette.setColor(QPalette::Disabled, role, ToQColor(ColorDarkGray));
    }
    QApplication::setPalette(palette);
    QApplication::setFont(ToQFont(Font{}));
}

QMessageBox::Icon IconOfStyle(int style) {
    // Only these three bits choose the icon; the others choose buttons. Style 49 is 48 + 1, a
    // warning with a Cancel button.
    switch (style & 0x70) {
        case 16:
            return QMessageBox::Critical;
        case 32:
            return QMessageBox::Question;
        case 48:
            return QMessageBox::Warning;
        case 64:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// The arrow keys would move the focus from a message box's default button to the other one,
// where a Space still held from the game presses it: the question "reset the ranking?",
// whose default is Cancel, would be confirmed by ← and Space. They stay with the default.
class ArrowsKeepTheFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Up:
            case Qt::Key_Down:
                return true;
            default:
                return false;
        }
    }
};

}  // namespace

QtPlatform::QtPlatform(std::unique_ptr<SoundDevice> sound) : sound_(std::move(sound)) {
    SetApplicationLook();
    installPlatform(this);
}

QtPlatform::~QtPlatform() {
    quitSignals_.reset();
    closeWindows();
    timers_.clear();
    if (translatorInstalled_) QCoreApplication::removeTranslator(&translator_);
    if (hasPlatform() && &platform() == this) installPlatform(nullptr);
}

bool QtPlatform::loadTranslations() {
    if (translatorInstalled_) return true;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // If the file cannot be loaded, Qt's own texts, such as button labels, stay untranslated, and
    // a later call tries again.
    if (!translator_.load(QLocale(QLocale::Japanese, QLocale::Japan), "qtbase", "_", folder)) {
        return false;
    }
    translatorInstalled_ = QCoreApplication::installTranslator(&translator_);
    return translatorInstalled_;
}

// --- windows

const QtPlatform::Window* QtPlatform::windowFor(const Form& form) const {
    auto it = windows_.find(&form);
    return it == windows_.end() ? nullptr : &it->second;
}

QWidget* QtPlatform::windowOf(const Form& form) const {
    const Window* w = windowFor(form);
    return w ? w->widget.get() : nullptr;
}

QWidget* QtPlatform::clientOf(const Form& form) const {
    const Window* w = windowFor(form);
    return w ? w->view->client() : nullptr;
}

QWidget* QtPlatform::widgetOf(const Control& control) const {
    // A control that has no form, or whose form has no window, gives nullptr.
    const Window* w = control.form() ? windowFor(*control.form()) : nullptr;
    return w ? w->view->widgetOf(control) : nullptr;
}

QAction* QtPlatform::actionOf(const MenuItem& item) const {
    const Window* w = item.form() ? windowFor(*item.form()) : nullptr;
    return w ? w->view->actionOf(item) : nullptr;
}

void QtPlatform::closeWindows() {
    // Dialogs first: a dialog is a child of the main window, whose end would delete it too.
    auto endOne = [this](auto it) { windows_.extract(it).mapped().widget.reset(); };
    for (auto it = windows_.begin(); it != windows_.end();) {
        // The successor is taken first, since extracting an entry ends its iterator. The entry
        // leaves the map before its window is destroyed, so a lookup made during the destruction
        // cannot find a dying window.
        auto next = std::next(it);
        if (it->first != mainForm_) endOne(it);
        it = next;
    }
    while (!windows_.empty())
        endOne(windows_.begin());
    mainForm_ = nullptr;
}

QWidget* QtPlatform::ownerWindow() const {
    // A box opened from a dialog belongs to that dialog; under the main window it could end up
    // behind it.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return mainForm_ ? windowOf(*mainForm_) : nullptr;
}

void QtPlatform::createWindow(Form& form) {
    if (windowFor(form)) return;
    useDetectableRepeat();
    auto window = std::make_unique<MainWindow>(form);
    FormView* view = &window->view();
    windows_[&form] = Window{std::move(window), view};
}

void QtPlatform::showForm(Form& form) {
    createWindow(form);
    // Set before load(), so that a box or dialog opened during loading already finds its owner.
    if (!mainForm_) mainForm_ = &form;
    form.load();
    form.setVisible(true);
    QWidget* window = windowOf(form);
    window->show();
    window->activateWindow();
}

// Runs the dialog's own loop until the form is unloaded; the main window's timers keep
// ticking meanwhile.
void QtPlatform::showModal(Form& form) {
    form.load();
    if (shuttingDown_) {
        form.unload();  // nobody would close it
        return;
    }
    auto dialog = std::make_unique<DialogWindow>(form, ownerWindow());
    DialogWindow* d = dialog.get();
    windows_[&form] = Window{std::move(dialog), &d->view()};
    form.setVisible(true);
    if (form.isLoaded()) d->exec();
    if (form.isLoaded()) form.unload();
    if (!d->frameGeometry().isEmpty()) {
        lastDialogFrame_ = d->frameGeometry().size() - d->size();
    }
    // Its widgets go now: the form may be destroyed as soon as this returns.
    windows_.erase(&form);
}

void QtPlatform::formCreated(Form& form) {
    const QSize frame = dialogFrame();
    form.setFrameExtent(frame.width(), frame.height());
}

// The best known frame wins: that of the last dialog, else that of the visible main window, else
// none. Until a dialog has been measured the stored size is invalid and is passed over.
QSize QtPlatform::dialogFrame() const {
    if (lastDialogFrame_.isValid()) return lastDialogFrame_;
    const QWidget* main = mainForm_ ? windowOf(*mainForm_) : nullptr;
    if (!main || !main->isVisible()) return QSize(0, 0);
    return main->frameGeometry().size() - main->size();
}

void QtPlatform::formUnloaded(Form& form) {
    if (QWidget* window = windowOf(form)) window->hide();
    if (&form != mainForm_) return;
    // The program ends with its main window; loops that let events run stop on quitting().
    quitting_ = true;
    // exit() acts only on a running event loop. Without one, the loops that call DoEvents have to
    // notice quitting() themselves.
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

// --- the end of the session

void QtPlatform::shutDown() {
    if (shuttingDown_) return;
    shuttingDown_ = true;
    if (mainForm_) {
        closingForShutdown_ = true;
        mainForm_->requestClose();
        closingForShutdown_ = false;
    }
    // Before the main window was ever shown there is nothing to close: the program just ends.
    if (!quitting_) {
        quitting_ = true;
        QCoreApplication::exit(0);
    }
}

void QtPlatform::shutDownOnQuitSignals() {
    quitSignals_ = std::make_unique<QuitSignals>([this] { shutDown(); });
}

// Once per program: the flag holds for the connection's life.
void QtPlatform::useDetectableRepeat() {
    if (!detectableRepeat_) detectableRepeat_ = UseDetectableAutoRepeat();
}

int QtPlatform::unseenAnswer(bool hasCancel) const {
    if (closingForShutdown_) return MsgResultOk;
    return hasCancel ? MsgResultCancel : MsgResultOk;
}

// --- timers and the event pump

void QtPlatform::timerChanged(Timer& timer) {
    // A timer seen for the first time gets an empty slot here, filled just below. The Qt timer
    // holds a reference to the game's timer, so timerDestroyed must be called before that one
    // goes.
    std::unique_ptr<QTimer>& q = timers_[&timer];
    if (!q) {
        q = std::make_unique<QTimer>();
        q->setTimerType(Qt::PreciseTimer);
        QObject::connect(q.get(), &QTimer::timeout, [&timer] { timer.tick(); });
    }
    // Qt would fire a zero interval on every pass of the event loop; here it means stopped.
    if (timer.enabled() && timer.interval() > 0) {
        q->start(timer.interval());  // a full interval from now
    } else {
        q->stop();
    }
}

void QtPlatform::timerDestroyed(Timer& timer) {
    auto it = timers_.find(&timer);
    if (it == timers_.end()) return;
    // It may be its own tick that ends the timer: let Qt delete it afterwards.
    it->second->stop();
    // No timeout may reach the game's timer between now and the deferred deletion.
    it->second->disconnect();
    it->second.release()->deleteLater();
    timers_.erase(it);
}

void QtPlatform::DoEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtPlatform::WaitForEvents() {
    // Sleeps until something happens, a timer included, so a waiting loop uses no processor time.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void QtPlatform::Sleep(int ms) {
    // No events are handled during this sleep: windows do not repaint and timers do not tick. A
    // negative time counts as 0.
    QThread::msleep(ms > 0 ? unsigned(ms) : 0u);
}

void QtPlatform::Beep() {
    QApplication::beep();
}

// --- message and input boxes

int QtPlatform::MsgBox(const std::string& text, int style, const std::string& title) {
    const bool hasCancel = (style & 0xF) == 1;
    if (shuttingDown_) return unseenAnswer(hasCancel);
    QMessageBox box(IconOfStyle(style), ToQString(title), ToMessageText(text), QMessageBox::NoButton,
                    ownerWindow());
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    QPushButton* cancel = hasCancel ? box.addButton(QMessageBox::Cancel) : nullptr;
    box.setDefaultButton((style & 0x300) == 256 && cancel ? cancel : ok);
    box.setEscapeButton(cancel ? cancel : ok);
    ArrowsKeepTheFocus arrows;
    for (QPushButton* button : {ok, cancel}) {
        if (button) button->installEventFilter(&arrows);
    }
    box.exec();
    // The session ended while it was open: nobody answered.
    if (shuttingDown_) return unseenAnswer(hasCancel);
    return cancel && box.clickedButton() == cancel ? MsgResultCancel : MsgResultOk;
}

std::string QtPlatform::InputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) {
    if (shuttingDown_) return {};
    QInputDialog dialog(ownerWindow());
    dialog.setWindowTitle(ToQString(title.empty() ? std::string("VULMEK") : title));
    dialog.setLabelText(ToMessageText(prompt));
    dialog.setTextValue(ToQString(defaultText));
    if (dialog.exec() != QDialog::Accepted || shuttingDown_) return {};
    return dialog.textValue().toStdString();
}

// --- screen, sound, clock

int QtPlatform::TextHeight(const Font& font) const {
    return QFontMetrics(ToQFont(font)).height();
}

int QtPlatform::screenWidthTwips() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // In the windows' own twips, so that a window centred on the screen is.
    return (screen ? screen->geometry().width() : 1920) * WindowTwipsPerPixelX();
}

int QtPlatform::screenHeightTwips() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return (screen ? screen->geometry().height() : 1080) * WindowTwipsPerPixelY();
}

float QtPlatform::twipsPerPixelX() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // An inch has 1440 twips, so 96 dots per inch give 15 twips per pixel and 120 give 12.
    return screen ? float(1440.0 / screen->logicalDotsPerInchX()) : 15.0f;
}

float QtPlatform::twipsPerPixelY() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? float(1440.0 / screen->logicalDotsPerInchY()) : 15.0f;
}

SoundDevice& QtPlatform::sound() {
    if (!sound_) sound_ = SoundModule().device();
    return *sound_;
}

int QtPlatform::mciSendString(const std::string& command, std::string* answer, int capacity) {
    return sound().mciSendString(command, answer, capacity);
}

void QtPlatform::sndPlaySound(const std::string& path, int flags) {
    sound().sndPlaySound(path, flags);
}

std::string QtPlatform::programFolder() const {
    return QCoreApplication::applicationDirPath().toStdString();
}

std::string QtPlatform::nowText() const {
    return DateTimeText(QDateTime::currentDateTime());
}
