// The date and time of the slot captions follow the locale: its short date, one blank, and
// its time of day with seconds.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/date_time_text.h"
#include "platform/qt/qt_platform.h"
#include "platform/record_file.h"

TEST(DateTimeText, TheLocaleGivesTheDateAndTheTimeWithSeconds) {
    struct Case {
        const char* locale;
        QTime time;
        const char* text;
    };
    const Case cases[] = {
        {"ja_JP", QTime(21, 5, 9), "1999/03/01 21:05:09"},
        {"ja_JP", QTime(9, 5, 9), "1999/03/01 9:05:09"},
        {"en_US", QTime(21, 5, 9), "3/1/99 9:05:09 PM"},
        {"en_US", QTime(0, 0, 0), "3/1/99 12:00:00 AM"},
        {"de_DE", QTime(21, 5, 9), "01.03.99 21:05:09"},
    };
    for (const Case& c : cases) {
        const QDateTime when(QDate(1999, 3, 1), c.time);  // local time
        // Some locales put a narrow no-break space before AM and PM.
        QString got = QString::fromStdString(DateTimeText(when, QLocale(c.locale)));
        got.replace(QChar(0x202F), QLatin1Char(' '));
        EXPECT_EQ(got.toStdString(), c.text) << c.locale;
    }
}

TEST(DateTimeText, ClockAndFileTimesUseTheSystemLocale) {
    QTemporaryDir folder;
    const QString path = folder.path() + "/Recfile1.dat";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QDateTime stamp(QDate(2026, 12, 21), QTime(7, 51, 29));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(FileTimeText(path.toStdString()), DateTimeText(stamp, QLocale::system()));

    QtPlatform qt;
    const QDateTime before = QDateTime::currentDateTime();
    const std::string now = qt.nowText();
    const QDateTime after = QDateTime::currentDateTime();
    // The second may turn between the two readings.
    EXPECT_TRUE(now == DateTimeText(before) || now == DateTimeText(after)) << now;
}
