// Captions too wide for their fixed-size label: narrowed to fit where they can be, and where
// they cannot, drawn from their start and cut at the far end. What the label shows is judged
// by its picture alone: two captions that differ only in characters that should be cut off
// look the same, and two that differ in characters that should show do not.
#include <QApplication>
#include <QFontMetrics>
#include <QTimer>
#include <QtTest/QTest>

#include "engine/game_session.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/form_window.h"
#include "records/ranking_window.h"
#include "tests/qt/qt_fixture.h"

namespace {

QString Repeated(const QString& part, int length) {
    QString s;
    while (s.size() < length)
        s += part;
    return s.left(length);
}

// A 100-character name: the alphabet over and over, with an end of its own.
const QString LongName = Repeated("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 96) + "_end";

// The first and last column with ink of the text colour (black) inside the border.
std::pair<int, int> InkColumns(const QImage& image, int border) {
    int first = -1, last = -1;
    for (int x = border; x < image.width() - border; ++x) {
        for (int y = border; y < image.height() - border; ++y) {
            if (qGray(image.pixel(x, y)) < 96) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

}  // namespace

class LabelFitTest : public QtWindowTest {
protected:
    // What the label shows with the caption, set as the game sets it.
    QImage shows(Label& label, const QString& caption) {
        label.setCaption(caption.toStdString());
        return widget(label)->grab().toImage();
    }
    LabelWidget* labelWidget(Label& label) { return static_cast<LabelWidget*>(widget(label)); }
    // The room inside the label's border.
    static int room(const Label& label) { return label.width() - 2 * label.border(); }
};

TEST_F(LabelFitTest, FittingKeepsTheFontOrNarrowsItOrCutsTheText) {
    const QFont font("IPAexGothic", 11);
    const int oneLine = QFontMetrics(font).horizontalAdvance("Player With Spaces In Name");
    struct Case {
        QString text;
        int room;
        bool wrap;
        bool narrowed, cut;
    };
    const Case cases[] = {
        {"NAME", 101, false, false, false},
        {"Player With Spaces In Name", oneLine, false, false, false},
        {"Player With Spaces In Name", oneLine - 20, false, true, false},
        {"Player With Spaces In Name", 101, false, true, false},
        {LongName, 101, false, true, true},
        // Wrapped at its blanks, so only its widest word has to fit.
        {"LEVEL 12 CLEAR ! !", 60, true, false, false},
        {"LEVEL 12345678901 CLEAR", 60, true, true, false},
        {Repeated("X", 40) + " CLEAR", 60, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.left(30).toStdString() + " in " + std::to_string(c.room));
        const FittedCaption fit = FitCaption(font, c.text, c.room, c.wrap);
        EXPECT_EQ(fit.font.stretch() != font.stretch(), c.narrowed);
        EXPECT_EQ(fit.cut, c.cut);
        EXPECT_GE(fit.font.stretch() == 0 ? 100 : fit.font.stretch(), MinimumCaptionStretch);
        if (c.cut) {
            EXPECT_EQ(fit.font.stretch(), MinimumCaptionStretch);
        }
        // Narrowed text keeps clear of the label's left edge.
        const int indent = c.narrowed ? NarrowedCaptionIndent : 0;
        EXPECT_EQ(fit.indent, indent);
        if (!c.cut && !c.wrap) {
            EXPECT_LE(QFontMetrics(fit.font).horizontalAdvance(c.text), c.room - indent);
        }
    }
}

// The banners are hidden while their captions and fonts are set; what they show when they
// appear must be fitted all the same, on the screen or drawn off it.
TEST_F(LabelFitTest, ALabelChangedWhileHiddenIsFittedWhenItShows) {
    Label& label = f.score_label;
    Font font = label.font();
    font.size = 12;
    // A little too wide for the label in that font: narrowing makes it fit whole.
    QString tooWide = "9";
    while (QFontMetrics(ToQFont(font)).horizontalAdvance(tooWide) <= room(label) + 8)
        tooWide += "9";
    for (const bool onScreen : {true, false}) {
        SCOPED_TRACE(onScreen ? "shown" : "grabbed while hidden");
        label.setCaption("1");
        label.setFontSize(9);
        label.setVisible(false);
        label.setCaption(tooWide.toStdString());
        label.setFontSize(12);
        if (onScreen) label.setVisible(true);
        const QImage picture = widget(label)->grab().toImage();
        EXPECT_LE(QFontMetrics(widget(label)->font()).horizontalAdvance(tooWide),
                  room(label) - NarrowedCaptionIndent);
        EXPECT_EQ(labelWidget(label)->drawnAlignment(), Qt::AlignRight);
        const auto [first, last] = InkColumns(picture, label.border());
        EXPECT_GE(first, label.border());
        EXPECT_LT(last, label.width() - label.border());
        label.setVisible(true);
    }
}

// The right-aligned value cells of the ranking window, with the values that used to lose
// their first characters.
TEST_F(LabelFitTest, RankingCellsShowTheBeginningOfTooWideValues) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<DialogWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto& w = static_cast<Form4&>(dialog->view().form());
        seen = true;
        Label& name = *w.NAMES[0];
        Label& lines = *w.LINES[0];
        ASSERT_EQ(name.alignment(), Align::Right);

        // Cut at its end: another ending changes nothing, another beginning does.
        const QImage longName = shows(name, LongName);
        EXPECT_EQ(shows(name, LongName.left(96) + "_END"), longName);
        EXPECT_NE(shows(name, "Z" + LongName.mid(1)), longName);
        EXPECT_EQ(labelWidget(name)->drawnAlignment(), Qt::AlignLeft);

        // Narrowed to fit whole: its first and its last character both show.
        const QString spaced = "Player With Spaces In Name";
        const QImage spacedName = shows(name, spaced);
        EXPECT_LE(QFontMetrics(widget(name)->font()).horizontalAdvance(spaced),
                  room(name) - NarrowedCaptionIndent);
        EXPECT_NE(shows(name, "Q" + spaced.mid(1)), spacedName);
        EXPECT_NE(shows(name, spaced.chopped(1) + "f"), spacedName);
        EXPECT_EQ(labelWidget(name)->drawnAlignment(), Qt::AlignRight);

        const QImage widest = shows(lines, "32767");
        EXPECT_NE(shows(lines, "42767"), widest);
        EXPECT_NE(shows(lines, "32768"), widest);
        // A short value keeps its font and stands at the right.
        shows(lines, "5");
        EXPECT_EQ(widget(lines)->font().stretch(), ToQFont(lines.font()).stretch());
        EXPECT_EQ(labelWidget(lines)->drawnAlignment(), Qt::AlignRight);
        // For people to look at: the three cases side by side.
        name.setCaption(spaced.toStdString());
        w.NAMES[1]->setCaption(LongName.toStdString());
        lines.setCaption("32767");
        qt.clientOf(w)->grab().save(OutputFolder() + "/ranking_wide_values.png");
        w.OKS.click();
    });
    ShowRankingTable(NoHighlight);
    EXPECT_TRUE(seen);
}

// One rule for every alignment: text that fits keeps its place, text that does not is drawn
// from its start.
TEST_F(LabelFitTest, EveryAlignmentCutsAtTheFarEndOnly) {
    Label& label = f.score_label;
    for (Align a : {Align::Left, Align::Center, Align::Right}) {
        SCOPED_TRACE(int(a));
        label.setAlignment(a);
        const QString tooWide = Repeated("1234567890", 60);
        const QImage cut = shows(label, tooWide);
        EXPECT_EQ(shows(label, tooWide.chopped(3) + "999"), cut);
        EXPECT_NE(shows(label, "9" + tooWide.mid(1)), cut);
        EXPECT_EQ(labelWidget(label)->drawnAlignment(), Qt::AlignLeft);

        const auto [first, last] = InkColumns(shows(label, "12"), label.border());
        ASSERT_GE(first, 0);
        const int width = label.width();
        if (a == Align::Left) {
            EXPECT_LT(first, width / 4);
        } else if (a == Align::Right) {
            EXPECT_GT(last, width * 3 / 4);
        } else {
            EXPECT_LE(std::abs(first + last - width), 4);
        }
    }
}
