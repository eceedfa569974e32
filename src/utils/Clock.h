// The clock the core asks for "now" and "today", so tests and batch runs can fix the moment.
#pragma once

#include "utils/DayNumber.h"

#include <QDateTime>

namespace vq {

class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0; // local time
    QDate today() const { return now().date(); }
    // Today as a day number: whole days since 30 December 1899.
    int todayDayNumber() const { return int(dayNumberOf(today())); }
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// Always the moment it was given.
class FixedClock : public Clock
{
public:
    explicit FixedClock(QDateTime moment)
        : mMoment(std::move(moment))
    {}
    QDateTime now() const override { return mMoment; }

private:
    QDateTime mMoment;
};

} // namespace vq
