// The editor's QR code entries, the error level in a text, and a figure made into a QR code.
#include "designer/QrCodeEditing.h"
#include "support/FigureBuilder.h"

#include <QTest>

using namespace vq;

class TestQrCodeEditing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row holds a text, the list entry chosen in the editor, and the text the editor should
    // then hold.
    void listEntries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("result");
        // An ordinary macro entry is appended in brackets at the end of the text.
        QTest::newRow("a macro at the end") << "To: "
                                            << "CALL"
                                            << "To: [CALL]";
        QTest::newRow("a QR macro at the end") << "[QRCODE]\n"
                                               << "EACH_QSO"
                                               << "[QRCODE]\n[EACH_QSO]";
        // QRCODE is not appended; it goes in front of the text on its own line.
        QTest::newRow("QRCODE in front of a text") << "To: [CALL]"
                                                   << "QRCODE"
                                                   << "[QRCODE]\nTo: [CALL]";
        QTest::newRow("QRCODE on an empty text") << ""
                                                 << "QRCODE"
                                                 << "[QRCODE]";
        // A text that already starts with a QR macro keeps it, together with its level, and gets
        // no second one.
        QTest::newRow("QRCODE once") << "[QRCODE:L]\nx"
                                     << "QRCODE"
                                     << "[QRCODE:L]\nx";
        // The preset entry replaces the whole text, so "old" is lost.
        QTest::newRow("the ready content replaces the text")
            << "old" << kQrPresetEntry
            << "[QRCODE]\nFrom: [STATION_CALLSIGN]\n[QSL_VIA:]\nTo: [CALL]\n[EACH_QSO]"
               "[QSO_DATE_DDMMYY] [TIME_ON] [BAND_LOWER] [MODE] [RST_SENT] [QSL]";
    }

    void listEntries()
    {
        QFETCH(QString, text);
        QFETCH(QString, entry);
        QFETCH(QString, result);
        QCOMPARE(TextAfterListEntry(text, entry), result);
    }

    void levels()
    {
        // A bare [QRCODE] reads as level M, while a letter after a colon gives that level.
        QCOMPARE(QrLevelOfText(QStringLiteral("[QRCODE]x")), QrErrorLevel::M);
        QCOMPARE(QrLevelOfText(QStringLiteral("[QRCODE:Q]x")), QrErrorLevel::Q);
        // A [QRCODE] that is not at the start of the text gives no level at all.
        QVERIFY(!QrLevelOfText(QStringLiteral("Привет [QRCODE]")));
        QCOMPARE(TextWithQrLevel(QStringLiteral("[QRCODE]\nПривет"), QrErrorLevel::L),
                 QStringLiteral("[QRCODE:L]\nПривет"));
        // Setting M writes the bare macro, as M is what the bare form reads as; any other level is
        // written after a colon.
        QCOMPARE(TextWithQrLevel(QStringLiteral("[QRCODE:H]x"), QrErrorLevel::M),
                 QStringLiteral("[QRCODE]x"));
        // A text without the QR macro gets no level and is returned unchanged.
        QCOMPARE(TextWithQrLevel(QStringLiteral("plain"), QrErrorLevel::H),
                 QStringLiteral("plain"));
    }

    // Rows give a figure type, its text, and whether StartQrCodeFigure should turn it into a QR
    // code.
    void startingAFigure_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("changed");
        QTest::newRow("Square with a text")
            << int(TFigureType::ftSquare) << QByteArray("x") << true;
        QTest::newRow("empty Label") << int(TFigureType::ftLabel) << QByteArray() << true;
        // A square that already holds a QR macro is left with its own text.
        QTest::newRow("already a QR code")
            << int(TFigureType::ftSquare) << QByteArray("[QRCODE:H]mine") << false;
        // Round rectangles and lines are not changed, whereas squares, labels and fields are.
        QTest::newRow("Round rect") << int(TFigureType::ftRoundRect) << QByteArray() << false;
        QTest::newRow("Group Field") << int(TFigureType::ftField) << QByteArray() << true;
        QTest::newRow("Line") << int(TFigureType::ftLine) << QByteArray() << false;
    }

    void startingAFigure()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, text);
        QFETCH(bool, changed);
        TFigureObj figure = test::figureAt(TFigureType(kind), 0, 0, 100, 100);
        figure.Text = text;
        QCOMPARE(StartQrCodeFigure(figure), changed);
        // On a change the text becomes the bureau preset; otherwise the text must be exactly what
        // it was.
        QCOMPARE(figure.Text, changed ? QrCodeBureauPreset() : text);
    }
};

QTEST_GUILESS_MAIN(TestQrCodeEditing)
#include "tst_qrcodeediting.moc"
