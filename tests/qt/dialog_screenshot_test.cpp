// Pictures of the modal windows for people to look at: the program starts up on a private
// Xvfb (--dialogs-child), opens each window as the player does, saves what the X server shows
// of it, and checks that every text on it has its glyphs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <array>
#include <cstdio>
#include <functional>

#include "platform/qt/form_window.h"
#include "platform/qt/qt_conversions.h"
#include "platform/qt/qt_platform.h"
#include "shell/form1.h"
#include "shell/info_dialog.h"
#include "shell/startup.h"
#include "tests/qt/qt_fixture.h"

namespace {

// The texts a window shows: captions of its controls, the help text, what it printed.
std::vector<std::pair<QString, QFont>> ShownTexts(QtPlatform& qt, const Form& form) {
    std::vector<std::pair<QString, QFont>> texts;
    for (const Control* c : form.controls) {
        const QWidget* w = qt.widgetOf(*c);
        if (!w || !c->visible()) continue;
        if (c->kind() == ControlKind::TextBox) {
            texts.emplace_back(ToQString(static_cast<const TextBox*>(c)->text()), w->font());
        } else if (!c->caption().empty()) {
            texts.emplace_back(ToQString(c->caption()), w->font());
        }
    }
    for (const PrintedText& p : form.printed)
        texts.emplace_back(ToQString(p.text), ToQFont(p.font));
    return texts;
}

bool HasAllGlyphs(QtPlatform& qt, const Form& form) {
    bool ok = true;
    for (const auto& [text, font] : ShownTexts(qt, form)) {
        const QFontMetrics metrics(font);
        for (const QChar ch : text) {
            if (ch.isSpace() || metrics.inFont(ch)) continue;
            std::fprintf(stderr, "%s: no glyph for U+%04X in %s\n", form.name().c_str(),
                         ch.unicode(), qPrintable(font.family()));
            ok = false;
        }
    }
    return ok;
}

// Opens a window with `open`; once it shows, saves it as <name>_x11.png, checks its texts,
// and closes it with `close`. True when all went well.
bool Photograph(QtPlatform& qt, const QString& folder, const QString& name,
                const std::function<void()>& open, const std::function<void(Form&)>& close) {
    bool ok = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<DialogWindow*>(QApplication::activeModalWidget());
        if (!dialog) return;
        Form& form = dialog->view().form();
        const bool exposed = QTest::qWaitForWindowExposed(dialog);
        QTest::qWait(300);
        const QPixmap shot = dialog->screen()->grabWindow(dialog->winId());
        ok = exposed && shot.save(folder + "/" + name + "_x11.png") && HasAllGlyphs(qt, form);
        close(form);
        if (form.isLoaded()) {
            ok = false;
            form.unload();
        }
    });
    open();
    if (!ok) std::fprintf(stderr, "%s: not photographed\n", qPrintable(name));
    return ok;
}

void PressOk(QtPlatform& qt, Form& form, const char* button) {
    for (Control* c : form.controls) {
        if (c->name() == button) QTest::keyClick(qt.widgetOf(*c), Qt::Key_Return);
    }
}

}  // namespace

int RunDialogsChild(const char* folder) {
    QtPlatform qt;
    QWidget* window = StartLikeAPlayer(qt);
    if (!window) return 2;
    Form1& f = form1();
    const QString out(folder);
    auto choose = [&qt](MenuItem& item) { return [&qt, &item] { qt.actionOf(item)->trigger(); }; };
    auto ok = [&qt](const char* button) {
        return [&qt, button](Form& form) { PressOk(qt, form, button); };
    };
    bool all = Photograph(qt, out, "version_box", choose(f.version), ok("OK_btn"));
    all &= Photograph(
        qt, out, "level_clear_card", [] { ShowInfoDialog(InfoLevelClear); }, ok("OK_btn"));
    all &= Photograph(qt, out, "help_window", choose(f.explain), [&](Form& form) {
        // The functions page too: its paragraphs are long lines that wrap.
        for (Control* c : form.controls) {
            if (c->name() == "but_hlp(2)") QTest::mouseClick(qt.widgetOf(*c), Qt::LeftButton);
        }
        QTest::qWait(200);
        qt.windowOf(form)
            ->screen()
            ->grabWindow(qt.windowOf(form)->winId())
            .save(out + "/help_window_functions_x11.png");
        PressOk(qt, form, "but_hlp(5)");
    });
    all &= Photograph(qt, out, "ranking_window", choose(f.ranking), ok("OKS"));
    all &= Photograph(qt, out, "options_window", choose(f.option), ok("ok_button"));
    qt.closeWindows();
    return all ? 0 : 3;
}

TEST(DialogScreenshots, TheModalWindowsUnderXvfb) {
    if (!XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed";
    QTemporaryDir config;  // a first run: no stored options
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", config.path());
    const QString folder = OutputFolder();
    const std::array<const char*, 5> names{"version_box", "level_clear_card", "help_window",
                                           "ranking_window", "options_window"};
    for (const char* name : names)
        QFile::remove(folder + "/" + name + "_x11.png");
    EXPECT_EQ(RunChildOnXvfb("--dialogs-child", folder, env), 0);
    for (const char* name : names)
        EXPECT_FALSE(QImage(folder + "/" + name + "_x11.png").isNull()) << name;
}
