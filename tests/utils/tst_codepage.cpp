// Conversions between the 8-bit code page and Unicode.
#include "utils/CodePage.h"

#include <QTest>

using namespace vq;

class TestCodePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("codePage");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // Each row is converted in both directions, so decoding and encoding must agree on every
        // byte.
        QTest::newRow("cyrillic in 1251")
            << "windows-1251" << QByteArray("\xD0\xE0\xE4\xE8\xEE") << QString::fromUtf8("Радио");
        QTest::newRow("umlauts in 1252")
            << "windows-1252" << QByteArray("\xC4\xD6\xDC\x80") << QString::fromUtf8("ÄÖÜ€");
        QTest::newRow("ascii") << "windows-1252" << QByteArray("DL1ABC/P") << "DL1ABC/P";
    }
    void roundTrip()
    {
        QFETCH(QString, codePage);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // The code page is global state, so each row sets its own before converting.
        QVERIFY(setCodePage(codePage));
        QCOMPARE(fromCodePage(bytes), text);
        QCOMPARE(toCodePage(text), bytes);
    }

    void everyByteRoundTrips()
    {
        QVERIFY(setCodePage(QStringLiteral("windows-1251")));
        QByteArray all(256, Qt::Uninitialized);
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        // All 256 byte values must survive decoding and re-encoding unchanged under windows-1251.
        QCOMPARE(toCodePage(fromCodePage(all)), all);
    }

    void unmappableBecomesQuestionMark()
    {
        QVERIFY(setCodePage(QStringLiteral("windows-1252")));
        // A character outside the code page and one outside the Basic Multilingual Plane, stored
        // as a surrogate pair, each become a single "?".
        QCOMPARE(toCodePage(QString::fromUtf8("a\u0416b\U0001F600c")), QByteArray("a?b?c"));
    }

    void unknownCodePageIsRefused()
    {
        QVERIFY(setCodePage(QStringLiteral("windows-1252")));
        // A refused name leaves the previous code page active.
        QVERIFY(!setCodePage(QStringLiteral("no-such-code-page")));
        QCOMPARE(codePageName(), QStringLiteral("windows-1252"));
    }
};

QTEST_GUILESS_MAIN(TestCodePage)
#include "tst_codepage.moc"
