// The object inspector's rows: the keys per kind in order, the value texts, the row properties
// and the pick-list indexes, in English and under a language file.
#include "config/TranslateText.h"
#include "designer/InspectorRows.h"
#include "support/FigureBuilder.h"

#include <QTest>

using namespace vq;

namespace {

QStringList keyTexts(const TFigureObj& figure)
{
    // The key texts of each row are collected in row order, so joining them shows both which rows
    // a kind gets and their order.
    QStringList keys;
    for (const InspectorRow& row : InspectorRowsFor(figure))
        keys.append(row.keyText);
    return keys;
}

TFigureObj sample(TFigureType type)
{
    // The sample covers 10,20 to 110,70 and sets the values the value-text rows expect, such as
    // dash-dot lines, bottom and centre alignment, the left and top sides, -1 for the fill mode
    // and an XCurve of 12.
    TFigureObj figure = test::figureAt(type, 10, 20, 110, 70);
    figure.LineWidth = 3;
    figure.LineStyle = TLineStyle::lsDashDot;
    figure.VAlign = TVAlign::vaBottom;
    figure.HAlign = THAlign::haCentre;
    figure.LeftLine = true;
    figure.TopLine = true;
    figure.FillTransparent = -1;
    figure.XCurve = 12;
    return figure;
}

// Translates the texts the inspector passes through the language table into German.
void installGerman()
{
    setTextTranslator([](const QString& text) {
        // The table is built once. Any text not in it comes back unchanged, which is why "Dash
        // Dot", "Bottom", "(Font)" and "(Color)" read the same in both languages.
        static const QHash<QString, QString> kGerman = {
            {"True", "Wahr"},         {"False", "Falsch"},   {"Dot", "Punkt"},
            {"Centre", "Mitte"},      {"(None)", "(Keins)"}, {"(Strings)", "(Zeilen)"},
            {"Round Rect", "Rundeck"}};
        return kGerman.value(text, text);
    });
}

} // namespace

class TestInspectorRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The translator is reset after every test, so German never carries over into an English
    // check.
    void cleanup() { setTextTranslator({}); }

    void rowsPerKind_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("keys");
        // A line gets sides and pen rows but no text rows.
        QTest::newRow("line: sides and pen, no text")
            << int(TFigureType::ftLine)
            << "Type XBegin YBegin XEnd YEnd LeftLine RightLine TopLine BottomLine LineWidth "
               "LineStyle PenColor";
        QTest::newRow("square: everything but the curves")
            << int(TFigureType::ftSquare)
            << "Type XBegin YBegin XEnd YEnd LeftLine RightLine TopLine BottomLine LineWidth "
               "LineStyle Text Font VAlign HAlign PenColor BrushColor Picture Transparent";
        // A round rect shows XCurve and YCurve in place of the four sides, line width and line
        // style.
        QTest::newRow("round rect: curves instead of sides and pen style")
            << int(TFigureType::ftRoundRect)
            << "Type XBegin YBegin XEnd YEnd XCurve YCurve Text Font VAlign HAlign PenColor "
               "BrushColor Picture Transparent";
        QTest::newRow("label: no far corner, no vertical alignment")
            << int(TFigureType::ftLabel) << "Type XBegin YBegin Text Font HAlign Transparent";
        QTest::newRow("group field: no vertical alignment")
            << int(TFigureType::ftField)
            << "Type XBegin YBegin XEnd YEnd LeftLine RightLine TopLine BottomLine LineWidth "
               "LineStyle Text Font HAlign PenColor BrushColor Picture Transparent";
        // The placeholder kinds, and a value outside the enum cast from 77, all give an empty row
        // list.
        QTest::newRow("placeholder none") << int(TFigureType::ftNone) << "";
        QTest::newRow("placeholder group") << int(TFigureType::ftGroup) << "";
        QTest::newRow("unknown kind from a file") << 77 << "";
    }
    void rowsPerKind()
    {
        QFETCH(int, type);
        QFETCH(QString, keys);
        // German is installed to show that key texts are never passed through the translator.
        installGerman(); // keys stay literal under a language file
        const TFigureObj figure = sample(TFigureType(type));
        QCOMPARE(keyTexts(figure).join(u' '), keys);
    }

    void valueTexts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        // The type row shows the display name, which the translator does map.
        QTest::newRow("type is the display name") << "Type"
                                                  << "Round Rect"
                                                  << "Rundeck";
        QTest::newRow("coordinate") << "YBegin"
                                    << "20"
                                    << "20";
        // YCurve is shown exactly as stored, so the sample's 0 reads as "0".
        QTest::newRow("curve as stored, 0 is not shown as 30") << "YCurve"
                                                               << "0"
                                                               << "0";
        QTest::newRow("side set") << "LeftLine"
                                  << "True"
                                  << "Wahr";
        QTest::newRow("side clear") << "RightLine"
                                    << "False"
                                    << "Falsch";
        QTest::newRow("line style by name") << "LineStyle"
                                            << "Dash Dot"
                                            << "Dash Dot";
        QTest::newRow("vertical alignment") << "VAlign"
                                            << "Bottom"
                                            << "Bottom";
        QTest::newRow("horizontal alignment") << "HAlign"
                                              << "Centre"
                                              << "Mitte";
        QTest::newRow("text placeholder") << "Text"
                                          << "(Strings)"
                                          << "(Zeilen)";
        QTest::newRow("font placeholder") << "Font"
                                          << "(Font)"
                                          << "(Font)";
        QTest::newRow("colour placeholder") << "BrushColor"
                                            << "(Color)"
                                            << "(Color)";
        QTest::newRow("no picture") << "Picture"
                                    << "(None)"
                                    << "(Keins)";
        QTest::newRow("fill mode as a number") << "Transparent"
                                               << "-1"
                                               << "-1";
    }
    void valueTexts()
    {
        QFETCH(QString, key);
        QFETCH(QString, english);
        QFETCH(QString, german);
        const TFigureObj figure = sample(TFigureType::ftRoundRect);
        // The key is looked up from the same text that the row shows as its key.
        const InspectorKey k = *InspectorKeyFromText(key);
        QCOMPARE(InspectorValueText(k, figure), english);
        // The translator is installed only after the English check. The second call shows that the
        // value text is translated at the time of the call.
        installGerman();
        QCOMPARE(InspectorValueText(k, figure), german);
    }

    void pictureRowFollowsThePicture()
    {
        TFigureObj figure = sample(TFigureType::ftSquare);
        figure.BkgPicture = QImage(4, 4, QImage::Format_RGB32);
        // With a non-null picture, the row shows "(Picture)" in place of "(None)".
        QCOMPARE(InspectorValueText(InspectorKey::Picture, figure), "(Picture)");
    }

    void damagedEnumerationsShowNoEntry_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("line style 255") << "LineStyle";
        QTest::newRow("vertical alignment 3") << "VAlign";
        QTest::newRow("horizontal alignment 200") << "HAlign";
    }
    void damagedEnumerationsShowNoEntry()
    {
        QFETCH(QString, key);
        TFigureObj figure = sample(TFigureType::ftSquare);
        // All three fields are damaged together, and each data row checks one of them. 255, 3 and
        // 200 match no entry.
        figure.LineStyle = TLineStyle(255);
        figure.VAlign = TVAlign(3);
        figure.HAlign = THAlign(200);
        const InspectorKey k = *InspectorKeyFromText(key);
        // A value with no matching entry gives empty text and a pick index of -1, not a wrong
        // choice.
        QCOMPARE(InspectorValueText(k, figure), QString());
        QCOMPARE(InspectorPickIndex(k, figure), -1);
    }

    void rowProperties_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("edit");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<bool>("digitsOnly");
        QTest::addColumn<int>("pickEntries");
        QTest::newRow("type read-only")
            << "Type" << int(InspectorEdit::ReadOnly) << 0 << false << 0;
        QTest::newRow("coordinate typed, any length")
            << "XEnd" << int(InspectorEdit::Typed) << 0 << false << 0;
        QTest::newRow("line width one digit")
            << "LineWidth" << int(InspectorEdit::Typed) << 1 << true << 0;
        // Three characters with digitsOnly off allow a signed value such as "-1".
        QTest::newRow("transparent three characters, sign allowed")
            << "Transparent" << int(InspectorEdit::Typed) << 3 << false << 0;
        // The two entries are the True and False texts.
        QTest::newRow("side picked from two")
            << "BottomLine" << int(InspectorEdit::PickList) << 0 << false << 2;
        QTest::newRow("line style picked from five")
            << "LineStyle" << int(InspectorEdit::PickList) << 0 << false << 5;
        QTest::newRow("alignment picked from three")
            << "VAlign" << int(InspectorEdit::PickList) << 0 << false << 3;
        QTest::newRow("text by its editor")
            << "Text" << int(InspectorEdit::EditButton) << 0 << false << 0;
        QTest::newRow("pen colour by a dialog")
            << "PenColor" << int(InspectorEdit::EditButton) << 0 << false << 0;
        QTest::newRow("picture by a dialog")
            << "Picture" << int(InspectorEdit::EditButton) << 0 << false << 0;
    }
    void rowProperties()
    {
        QFETCH(QString, key);
        QFETCH(int, edit);
        QFETCH(int, maxLength);
        QFETCH(bool, digitsOnly);
        QFETCH(int, pickEntries);
        const InspectorRow row =
            InspectorRowFor(*InspectorKeyFromText(key), sample(TFigureType::ftSquare));
        // The row keeps its key text exactly as it was looked up.
        QCOMPARE(row.keyText, key);
        QCOMPARE(int(row.edit), edit);
        QCOMPARE(row.maxLength, maxLength);
        QCOMPARE(row.digitsOnly, digitsOnly);
        QCOMPARE(row.pickList.size(), pickEntries);
    }

    void pickIndexesAreTheStoredValues()
    {
        installGerman();
        const TFigureObj figure = sample(TFigureType::ftSquare);
        // The index is the stored value, not a position found by searching translated text.
        // LeftLine is true and gives 0, so True comes first, and false gives 1.
        QCOMPARE(InspectorPickIndex(InspectorKey::LeftLine, figure), 0);  // "Wahr"
        QCOMPARE(InspectorPickIndex(InspectorKey::RightLine, figure), 1); // "Falsch"
        // The dash-dot style gives 3, centre alignment gives 1, and a coordinate has no pick list,
        // so it gives -1.
        QCOMPARE(InspectorPickIndex(InspectorKey::LineStyle, figure), 3);
        QCOMPARE(InspectorPickIndex(InspectorKey::HAlign, figure), 1);
        QCOMPARE(InspectorPickIndex(InspectorKey::XBegin, figure), -1);
        // The pick list is translated: entry 2, "Dot", comes back as "Punkt".
        QCOMPARE(InspectorPickList(InspectorKey::LineStyle).at(2), "Punkt");
    }
};

QTEST_GUILESS_MAIN(TestInspectorRows)
#include "tst_inspectorrows.moc"
