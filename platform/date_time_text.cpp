#include "platform/date_time_text.h"

namespace {

// The locale's short time form with the seconds added after the minutes, in the separator
// that stands before the minutes: "H:mm" becomes "H:mm:ss", "h:mm AP" "h:mm:ss AP". (The long
// form has seconds too, but names the time zone and in some locales spells the units out.)
QString TimeWithSecondsFormat(const QLocale& locale) {
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (format.contains(QLatin1Char('s'))) return format;
    const qsizetype minutes = format.indexOf(QLatin1String("mm"));
    if (minutes <= 0) return QStringLiteral("HH:mm:ss");
    const QChar before = format[minutes - 1];
    const QString separator = before.isLetter() ? QStringLiteral(":") : QString(before);
    format.insert(minutes + 2, separator + QLatin1String("ss"));
    return format;
}

}  // namespace

std::string DateTimeText(const QDateTime& when, const QLocale& locale) {
    const QDateTime local = when.toLocalTime();
    const QString text = locale.toString(local.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                         locale.toString(local.time(), TimeWithSecondsFormat(locale));
    return text.toStdString();
}
