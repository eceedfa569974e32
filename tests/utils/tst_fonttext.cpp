// Fonts and colours as one-line texts, both ways.
#include "utils/FontText.h"

#include <QTest>

using namespace vq;

// Registers FontInfo with the meta-type system so that addColumn<FontInfo> and QFETCH can carry it
// through the data tables.
Q_DECLARE_METATYPE(vq::FontInfo)

namespace {

// A font with every field set. Each textToFont row starts from it, so a row's expected value shows
// which fields the text changed and which it left alone.
FontInfo sampleFont()
{
    FontInfo font;
    font.name = QStringLiteral("Courier New");
    font.size = 12;
    font.style = kFontUnderline;
    font.pitch = FontPitch::Fixed;
    // This value has no colour identifier, so it is written as the hex form $00123456 in the first
    // fontToText row.
    font.color = 0x00123456;
    font.charset = 204;
    return font;
}

} // namespace

class TestFontText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a font with its exact text: name, size, style letters, pitch number, colour
    // and charset, separated by commas. The rows show pitch Default written as 0, Variable as 1
    // and Fixed as 2.
    void fontToText_data()
    {
        QTest::addColumn<FontInfo>("font");
        QTest::addColumn<QString>("text");
        FontInfo font = sampleFont();
        QTest::newRow("hex colour, no identifier") << font << "Courier New,12,U,2,$00123456,204";
        // The flags are set in a different order from the text, because the letters are always
        // written as B, I, U, S. The value 0x0000FF is written as clRed, while clBlue reads as
        // 0xFF0000.
        font.style = kFontStrikeOut | kFontBold | kFontUnderline | kFontItalic;
        font.color = 0x0000FF;
        QTest::newRow("styles in order B I U S, colour identifier")
            << font << "Courier New,12,BIUS,2,clRed,204";
        font.style = 0;
        font.color = kClWindowText;
        font.pitch = FontPitch::Default;
        QTest::newRow("plain font, system colour") << font << "Courier New,12,,0,clWindowText,204";
        // The "%1" and "%2" must come back as they are, not filled in as arguments.
        font.name = QStringLiteral("%1 Sans %2");
        QTest::newRow("percent signs in the name are kept")
            << font << "%1 Sans %2,12,,0,clWindowText,204";
    }
    // Checks both directions. Writing gives the exact text, and reading that text into a default
    // FontInfo must give back an equal font.
    void fontToText()
    {
        QFETCH(FontInfo, font);
        QFETCH(QString, text);
        QCOMPARE(FontToText(font), text);
        FontInfo back;
        QVERIFY(TextToFont(text, back));
        QCOMPARE(back, font);
    }

    // The expected font is what TextToFont leaves in a copy of sampleFont(). Fields missing at the
    // end, or failing to parse, keep their old values.
    void textToFont_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<FontInfo>("expected"); // applied to sampleFont()
        FontInfo f = sampleFont();
        f.name = QStringLiteral("Arial");
        f.size = 10;
        f.style = kFontBold | kFontItalic;
        QTest::newRow("Arial,10,bi keeps pitch, colour, charset") << "Arial,10,bi" << true << f;
        // Semicolons act like commas and blanks and tabs around fields are dropped. Style letters
        // are read in any case, and unknown letters such as x are skipped.
        QTest::newRow("semicolons, blanks and tabs") << " Arial ;\t10 ; IxB" << true << f;

        f = sampleFont();
        f.name = QStringLiteral("Arial");
        // The size "big" leaves 12 in place and the call still returns true. The absent style
        // field keeps the underline.
        QTest::newRow("bad size keeps the size") << "Arial,big" << true << f;
        f.style = 0;
        // An empty style field clears the styles, unlike an absent one.
        QTest::newRow("empty style field clears styles") << "Arial,12,," << true << f;

        f = sampleFont();
        f.style = kFontStrikeOut;
        QTest::newRow("empty name keeps the name") << ",12,s" << true << f;

        f = sampleFont();
        f.name = QStringLiteral("Verdana");
        f.size = 9;
        f.style = 0;
        f.pitch = FontPitch::Variable;
        f.color = 0xFF0000;
        f.charset = 0;
        QTest::newRow("every field") << "Verdana,9,,1,clBlue,0" << true << f;
        f.color = 0x0000FF;
        QTest::newRow("colour identifier in any case") << "Verdana,9,,1,CLRED,0" << true << f;
        f.color = 0xABCDEF;
        // Fields after the charset are ignored.
        QTest::newRow("colour number") << "Verdana,9,,1,$00ABCDEF,0,extra,fields" << true << f;
        f.color = 255;
        QTest::newRow("colour decimal") << "Verdana,9,,1,255,0" << true << f;

        f = sampleFont();
        f.name = QStringLiteral("Verdana");
        f.size = 9;
        f.style = 0;
        // Pitch 7 is out of range, so Fixed stays. The next row's pitch "x" is not a number, and
        // charset 300 is rejected, so 204 stays.
        QTest::newRow("pitch out of range keeps pitch") << "Verdana,9,,7" << true << f;
        QTest::newRow("charset out of range keeps charset")
            << "Verdana,9,,x,$00123456,300" << true << f;
        f.pitch = FontPitch::Variable;
        // Only an unknown colour identifier makes the call return false. Name, size, style and
        // pitch are already changed by then, while colour and charset keep their sample values.
        QTest::newRow("bad colour fails after earlier fields")
            << "Verdana,9,,1,clNoSuchColour,0" << false << f;

        // Empty text returns true and changes nothing.
        QTest::newRow("empty text changes nothing") << "" << true << sampleFont();
    }
    void textToFont()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(FontInfo, expected);
        FontInfo font = sampleFont();
        QCOMPARE(TextToFont(text, font), ok);
        QCOMPARE(font.name, expected.name);
        QCOMPARE(font.size, expected.size);
        QCOMPARE(font.style, expected.style);
        QCOMPARE(int(font.pitch), int(expected.pitch));
        QCOMPARE(font.color, expected.color);
        QCOMPARE(font.charset, expected.charset);
    }

    // Columns are the text read, the colour value, and the text written back. Identifiers are read
    // in any case but written in one spelling. Hex is read after $ or 0x and written as $ with
    // eight upper-case digits.
    void colorTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("color");
        QTest::addColumn<QString>("written");
        QTest::newRow("clBlack") << "clBlack" << quint32(0) << "clBlack";
        QTest::newRow("clWhite") << "clwhite" << quint32(0xFFFFFF) << "clWhite";
        QTest::newRow("clNone") << "clNone" << kClNone << "clNone";
        QTest::newRow("clDefault") << "clDefault" << kClDefault << "clDefault";
        QTest::newRow("clBtnFace") << "clBtnFace" << quint32(0x8000000F) << "clBtnFace";
        QTest::newRow("hex without name") << "$00010203" << quint32(0x010203) << "$00010203";
        QTest::newRow("lower-case hex") << "0xabcdef" << quint32(0xABCDEF) << "$00ABCDEF";
        QTest::newRow("all bits") << "$FFFFFFFF" << quint32(0xFFFFFFFF) << "$FFFFFFFF";
    }
    void colorTexts()
    {
        QFETCH(QString, text);
        QFETCH(quint32, color);
        QFETCH(QString, written);
        QCOMPARE(textToColor(text), std::optional(color));
        QCOMPARE(colorToText(color), written);
    }

    // Rejected: an empty text, a bare "cl", a name without "cl", a non-hex digit, and an
    // identifier with characters added. QVERIFY2 reports the text that failed.
    void badColorTexts()
    {
        for (const char* text : {"", "cl", "red", "$00GG0000", "clRed2"})
            QVERIFY2(!textToColor(QString::fromLatin1(text)), text);
    }
};

// The test runs without a GUI application because no widgets are created.
QTEST_GUILESS_MAIN(TestFontText)
#include "tst_fonttext.moc"
