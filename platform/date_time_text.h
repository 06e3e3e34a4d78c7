#pragma once
// The platform's default text form of a local date and time, as the slot captions show it:
// the date in the locale's short form, one blank, the time of day in the locale's short form
// with seconds added ("2026/12/29 17:51:29" in Japanese, "12/29/26 5:51:29 PM" in US English).

#include <QDateTime>
#include <QLocale>
#include <string>

std::string DateTimeText(const QDateTime& when, const QLocale& locale = QLocale::system());
