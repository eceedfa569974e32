// QR code texts: the prefix and its error level, the content expanded per card, short dates.
#include "render/QrCodeMatrix.h"
#include "render/QrCodeText.h"

#include <QTest>

using namespace vq;

namespace {

// Expands like the renderer for a card of QSOs: each macro is its name, the row and "!" for
// the rows' values, "[QSL_VIA:]" nothing (a card without via).
QString fakeExpand(const QByteArray& line, int row)
{
    // The QSL via macro is removed first, so a line holding only it expands to nothing. Row 0
    // gives "01 Nov 2011" and band "20M", every later row "02 Nov 2011"… and "2M". The short forms
    // [QSO_DATE_DDMMYY] and [BAND_LOWER] are not replaced here, yet the rows expect "01.11.11" and
    // "20m", so the expander must derive them from these values.
    QString text = QString::fromUtf8(line);
    text.replace(QStringLiteral("[QSL_VIA:]"), QString());
    // The day is written as "0" plus row + 1, so only rows 0 to 8 give a two-digit day; the
    // fifteen-QSO row uses no date macro.
    text.replace(QStringLiteral("[QSO_DATE]"), QStringLiteral("0%1 Nov 2011").arg(row + 1));
    text.replace(QStringLiteral("[BAND]"), row == 0 ? QStringLiteral("20M") : QStringLiteral("2M"));
    text.replace(QStringLiteral("[CALL]"), QStringLiteral("UA3ABC"));
    return text;
}

} // namespace

class TestQrCodeText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void prefixes_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("isCode");
        QTest::addColumn<int>("level");
        QTest::addColumn<QByteArray>("body");
        // A CRLF right after the prefix is not part of the body, and a missing level letter means
        // M.
        QTest::newRow("default level M, body on the next line")
            << QByteArray("[QRCODE]\r\nTo: [CALL]") << true << int(QrErrorLevel::M)
            << QByteArray("To: [CALL]");
        QTest::newRow("body on the same line")
            << QByteArray("[QRCODE]abc") << true << int(QrErrorLevel::M) << QByteArray("abc");
        QTest::newRow("level L") << QByteArray("[QRCODE:L]\nx") << true << int(QrErrorLevel::L)
                                 << QByteArray("x");
        QTest::newRow("level H") << QByteArray("[QRCODE:H]x") << true << int(QrErrorLevel::H)
                                 << QByteArray("x");
        // The parser is strict: an unknown level letter, lower case or a leading space each mean
        // no code. The level 0 and empty body in these rows are never read, because prefixes()
        // returns before comparing them.
        QTest::newRow("unknown level is no code")
            << QByteArray("[QRCODE:X]x") << false << 0 << QByteArray();
        QTest::newRow("lower case is no code")
            << QByteArray("[qrcode]x") << false << 0 << QByteArray();
        QTest::newRow("prefix not at the start")
            << QByteArray(" [QRCODE]x") << false << 0 << QByteArray();
    }

    void prefixes()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, isCode);
        QFETCH(int, level);
        QFETCH(QByteArray, body);
        // An empty optional means the text is plain text, not a QR code text.
        const std::optional<QrCodeText> code = ParseQrCodeText(text);
        QCOMPARE(code.has_value(), isCode);
        if (!code)
            return;
        QCOMPARE(int(code->level), level);
        QCOMPARE(code->body, body);
        // The level can be changed and read back without touching the body.
        const QByteArray changed = WithQrErrorLevel(text, QrErrorLevel::Q);
        QCOMPARE(int(ParseQrCodeText(changed)->level), int(QrErrorLevel::Q));
        QCOMPARE(ParseQrCodeText(changed)->body, body);
    }

    void contentPerCard_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("qsos");
        QTest::addColumn<QString>("content");
        // Three QSOs but no [EACH_QSO], so every line is expanded once with row 0. CRLF becomes
        // "\n", and the via line, empty after expansion, is dropped.
        QTest::newRow("lines expanded once, an empty via line left out")
            << QByteArray("To: [CALL]\r\n[QSL_VIA:]\r\nTNX") << 3 << "To: UA3ABC\nTNX";
        // Lines before [EACH_QSO] appear once. The marked line repeats for rows 0 and 1, giving
        // "01.11.11 20m" then "02.11.11 2m".
        QTest::newRow("a line per QSO with short date and band")
            << QByteArray("[CALL]\n[EACH_QSO][QSO_DATE_DDMMYY] [BAND_LOWER]") << 2
            << "UA3ABC\n01.11.11 20m\n02.11.11 2m";
        // With zero QSOs the repeated line is still expanded once, as row 0, giving "20m" rather
        // than nothing.
        QTest::newRow("no card repeats once") << QByteArray("[EACH_QSO][BAND_LOWER]") << 0 << "20m";
        // Fifteen lines are all kept, joined by "\n" with no trailing newline.
        QTest::newRow("fifteen QSOs")
            << QByteArray("[EACH_QSO]q") << 15
            << QStringList(15, QStringLiteral("q")).join(QLatin1Char('\n'));
    }

    void contentPerCard()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, qsos);
        QFETCH(QString, content);
        QCOMPARE(ExpandQrCodeContent(body, qsos, fakeExpand), content);
    }

    void shortDates_data()
    {
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("shortDate");
        // Each of the three printed date formats becomes DD.MM.YY. Text that is not one of them,
        // including an empty string, comes back unchanged.
        QTest::newRow("format 0") << "09 Nov 2011"
                                  << "09.11.11";
        QTest::newRow("format 1") << "09-11-2011"
                                  << "09.11.11";
        QTest::newRow("format 2") << "09-11-11"
                                  << "09.11.11";
        QTest::newRow("unknown month name") << "09 Foo 2011"
                                            << "09 Foo 2011";
        QTest::newRow("wrong date") << "WRONG DATE"
                                    << "WRONG DATE";
        QTest::newRow("empty") << ""
                               << "";
    }

    void shortDates()
    {
        QFETCH(QString, printed);
        QFETCH(QString, shortDate);
        QCOMPARE(ShortQsoDate(printed), shortDate);
    }

    // The matrix side is 17 + 4 × version: version 40 gives 177 and version 1 gives 21. The 2954-
    // and 1274-byte inputs each exceed their level's largest code by one byte.
    void capacity()
    {
        // Version 40 at level L holds 2953 bytes in byte mode, at level H 1273.
        const std::optional<QrCodeMatrix> largest =
            EncodeQrCode(QString(2953, QLatin1Char('a')), QrErrorLevel::L);
        QVERIFY(largest);
        QCOMPARE(largest->size, 177);
        QVERIFY(!EncodeQrCode(QString(2954, QLatin1Char('a')), QrErrorLevel::L));
        QVERIFY(!EncodeQrCode(QString(1274, QLatin1Char('a')), QrErrorLevel::H));
        QCOMPARE(EncodeQrCode(QStringLiteral("DL1AB"), QrErrorLevel::M)->size, 21);
    }
};

// No widgets are needed, so a console application drives the test.
QTEST_GUILESS_MAIN(TestQrCodeText)
#include "tst_qrcodetext.moc"
