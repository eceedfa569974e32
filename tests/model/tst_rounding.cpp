// Rounding to the nearest integer with halves to the even neighbour.
#include "utils/Rounding.h"

#include <QTest>

#include <limits>

using namespace vq;

class TestRounding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives an input and the integer that rounding should produce. For example, 2.5 lies
    // halfway between 2 and 3, so it goes to 2, the even one. 3.5 goes to 4.
    void roundsHalvesToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("half below even goes down") << 2.5 << 2;
        QTest::newRow("half below odd goes up") << 3.5 << 4;
        QTest::newRow("half at zero") << 0.5 << 0;
        QTest::newRow("negative half to even") << -2.5 << -2;
        QTest::newRow("negative half to even below") << -3.5 << -4;
        QTest::newRow("just above half") << 2.5000001 << 3;
        QTest::newRow("just below half") << 2.4999999 << 2;
        QTest::newRow("negative fraction") << -1.2 << -1;
        QTest::newRow("whole number") << 793.0 << 793;
        // 96 * 210 / 25.412 is about 793.33, so this row rounds down to 793.
        QTest::newRow("210 mm at 96 dpi") << 96 * 210 / 25.412 << 793;
        // Values outside the int range are clamped to the nearest int limit instead of
        // overflowing.
        QTest::newRow("beyond int saturates") << 1e12 << std::numeric_limits<int>::max();
        QTest::newRow("below int saturates") << -1e12 << std::numeric_limits<int>::min();
        QTest::newRow("nan gives zero") << std::numeric_limits<double>::quiet_NaN() << 0;
    }
    void roundsHalvesToEven()
    {
        QFETCH(double, value);
        QFETCH(int, expected);
        // Runs once for each data row.
        QCOMPARE(roundHalfEven(value), expected);
    }
};

QTEST_GUILESS_MAIN(TestRounding)
#include "tst_rounding.moc"
