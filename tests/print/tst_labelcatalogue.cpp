// The label makers' catalogue: lengths, the XML reader and its limits, the installed catalogue,
// the built-in sheets, and what a product gives the label sheet setup.
#include "print/labels/BuiltInLabelProducts.h"
#include "print/labels/LabelCatalogue.h"
#include "print/labels/LabelLength.h"
#include "print/labels/LabelProductReader.h"
#include "print/labels/LabelProductSheet.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace vq;

namespace {

// Millimetres per typographic point, 25.4 / 72, about 0.3528. Expected values for products whose
// catalogue gives bare numbers (points) are written in points times this; for example 181.4 points
// come to about 64.0 mm.
constexpr double kPoint = 25.4 / 72;

// The one paper every read() knows: A4 at 210 x 297 mm, built once on first call. Because it is
// the only entry, size="Q9" in faultyFiles is an unknown paper.
const LabelPapers& papers()
{
    static const LabelPapers list{{QStringLiteral("A4"), {QStringLiteral("A4"), {210, 297}}}};
    return list;
}

// Feeds the XML from memory through a read-only buffer. `earlier` holds products of files read
// before this one; equiv attributes may name them, as the second half of equivalentChains shows.
LabelFileResult read(const QByteArray& xml, const QList<LabelProduct>& earlier = {})
{
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    return ReadLabelProducts(buffer, papers(), earlier);
}

QByteArray templates(const QByteArray& body)
{
    return "<?xml version=\"1.0\"?>\n<Glabels-templates>\n" + body + "</Glabels-templates>\n";
}

// One rectangular product of brand "B" with its label and layout attributes.
QByteArray product(const QByteArray& part, const QByteArray& label, const QByteArray& layout,
                   const QByteArray& sheet = "size=\"A4\"")
{
    // Each product is seven lines: Template, Meta, Label-rectangle, Markup-margin, Layout and the
    // two closing tags. A second product in the same body therefore starts ten lines into the
    // file.
    return "<Template brand=\"B\" part=\"" + part + "\" " + sheet +
           " _description=\"Test\">\n<Meta category=\"label\"/>\n<Label-rectangle id=\"0\" " +
           label + ">\n<Markup-margin size=\"5\"/>\n<Layout " + layout +
           "/>\n</Label-rectangle>\n</Template>\n";
}

// A 70 x 35 mm label with square corners.
const QByteArray kGoodLabel = "width=\"70mm\" height=\"35mm\" round=\"0\"";
// Three columns by eight rows with steps equal to the label. This fills A4 exactly: 3 * 70 = 210
// across, and 8.5 + 8 * 35 + 8.5 = 297 down.
const QByteArray kGoodLayout = "nx=\"3\" ny=\"8\" x0=\"0\" y0=\"8.5mm\" dx=\"70mm\" dy=\"35mm\"";

// Absolute tolerance of a thousandth, enough for values converted from points or inches.
bool near(double a, double b)
{
    return std::abs(a - b) < 0.001;
}

// Tests that need the installed label data skip when its paper-sizes.xml is not in the installed
// folder.
bool installed()
{
    return QDir(kInstalledLabelCatalogue).exists(QStringLiteral("paper-sizes.xml"));
}

// Loaded once and shared by installedCatalogueCounts and every row of installedProducts. The user
// file path points nowhere, and the counts test expects no problem from that, so only installed
// and built-in products are in it.
const LabelCatalogue& installedCatalogue()
{
    static const LabelCatalogue catalogue =
        LoadLabelCatalogue(kInstalledLabelCatalogue, QStringLiteral("/nonexistent/products.xml"));
    return catalogue;
}

} // namespace

// Tests of length parsing, file reading with its limits, loading the catalogue and turning
// products into label sheet values.
class TestLabelCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Since -1 marks refusal, the "negative" row checks that -1mm is refused, not that it reads as
    // -1. Worked numbers: "72" is taken as points, 72 * 25.4 / 72 = 25.4 mm; "2.625in" is 2.625 *
    // 25.4 = 66.675 mm; "1pc" is 12 points, 25.4 / 6, about 4.233 mm.
    void lengths_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("mm"); // -1: refused
        QTest::newRow("bare number is points") << "72" << 25.4;
        QTest::newRow("points") << "36pt" << 12.7;
        QTest::newRow("inches") << "2.625in" << 66.675;
        QTest::newRow("millimetres") << "63.5mm" << 63.5;
        QTest::newRow("centimetres") << "0.7cm" << 7.0;
        QTest::newRow("picas") << "1pc" << 25.4 / 6;
        QTest::newRow("blank before the unit") << " 10 mm " << 10.0;
        QTest::newRow("exponent") << "1e1mm" << 10.0;
        QTest::newRow("zero") << "0pt" << 0.0;
        QTest::newRow("negative") << "-1mm" << -1.0;
        QTest::newRow("absurd") << "1e9in" << -1.0;
        QTest::newRow("unknown unit") << "3ft" << -1.0;
        QTest::newRow("not a number") << "wide" << -1.0;
        QTest::newRow("no number is zero, as the installed catalogue has it") << "in" << 0.0;
        QTest::newRow("empty is zero") << "" << 0.0;
        QTest::newRow("infinity") << "inf" << -1.0;
        QTest::newRow("comma as separator") << "63,5mm" << -1.0;
    }

    // For a refused row the failure message shows whatever value was parsed, or 0. Otherwise the
    // parsed millimetres must lie within near() of the expected value.
    void lengths()
    {
        QFETCH(QString, text);
        QFETCH(double, mm);
        const std::optional<double> parsed = ParseLabelLength(text);
        if (mm < 0) {
            QVERIFY2(!parsed, qPrintable(QString::number(parsed.value_or(0))));
            return;
        }
        QVERIFY(parsed);
        QVERIFY2(near(*parsed, mm), qPrintable(QString::number(*parsed)));
    }

    // Lengths come back in millimetres: x0="0" is a bare number (points), giving 0, and y0="8.5mm"
    // stays 8.5.
    void readsAProduct()
    {
        const LabelFileResult result = read(templates(product("P1", kGoodLabel, kGoodLayout)));
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.products.size(), 1);
        const LabelProduct& p = result.products[0];
        QCOMPARE(p.brand, QStringLiteral("B"));
        QCOMPARE(p.part, QStringLiteral("P1"));
        QCOMPARE(p.description, QStringLiteral("Test"));
        QCOMPARE(p.paperName, QStringLiteral("A4"));
        QCOMPARE(p.frames.size(), 1);
        QCOMPARE(p.frames[0].layouts, (QList<LabelLayout>{{3, 8, 0, 8.5, 70, 35}}));
    }

    // C3 names B2, which names A. C3 still records B2 as the product it is equivalent of, but it
    // gets A's frames through the chain. A later file's D4 reaches the same frames through the
    // products passed in as earlier.
    void equivalentChains()
    {
        const QByteArray body = product("A", kGoodLabel, kGoodLayout) +
                                "<Template brand=\"B\" part=\"B2\" equiv=\"A\"/>\n"
                                "<Template brand=\"B\" part=\"C3\" equiv=\"B2\"/>\n";
        const LabelFileResult result = read(templates(body));
        QVERIFY2(result.ok(), qPrintable(result.error));
        QCOMPARE(result.products.size(), 3);
        QCOMPARE(result.products[2].part, QStringLiteral("C3"));
        QCOMPARE(result.products[2].equivalentOf, QStringLiteral("B2"));
        QCOMPARE(result.products[2].frames, result.products[0].frames);

        // An earlier file's product of the same brand serves as well.
        const LabelFileResult later =
            read(templates("<Template brand=\"B\" part=\"D4\" equiv=\"C3\"/>\n"), result.products);
        QVERIFY2(later.ok(), qPrintable(later.error));
        QCOMPARE(later.products[0].frames, result.products[0].frames);
    }

    void faultyFiles_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("error");
        QTest::newRow("broken XML")
            << templates(product("P", kGoodLabel, kGoodLayout)).replace("</Label-rectangle>", "")
            << "line 9: Opening and ending tag mismatch.";
        QTest::newRow("not a product file")
            << QByteArray("<Glabels-paper-sizes/>")
            << "line 1: the root element is Glabels-paper-sizes, not Glabels-templates";
        QTest::newRow("empty file") << QByteArray() << "line 1: no XML element";
        QTest::newRow("label without width")
            << templates(product("P", "height=\"35mm\"", kGoodLayout))
            << "line 5: Label-rectangle without width";
        QTest::newRow("layout without nx")
            << templates(product("P", kGoodLabel, "ny=\"8\"")) << "line 7: Layout without nx";
        QTest::newRow("template without part") << templates("<Template brand=\"B\" size=\"A4\"/>\n")
                                               << "line 3: Template without part";
        QTest::newRow("negative length")
            << templates(product("P", "width=\"-70mm\" height=\"35mm\"", kGoodLayout))
            << "line 5: width=\"-70mm\" is not a length from 0 to 5000 mm";
        QTest::newRow("absurd length")
            << templates(product("P", kGoodLabel, "nx=\"1\" ny=\"1\" x0=\"1e300\""))
            << "line 7: x0=\"1e300\" is not a length from 0 to 5000 mm";
        QTest::newRow("absurd count")
            << templates(product("P", kGoodLabel, "nx=\"2000000000\" ny=\"1\""))
            << "line 7: nx=\"2000000000\" is not a count from 1 to 1000";
        QTest::newRow("unknown paper")
            << templates(product("P", kGoodLabel, kGoodLayout, "size=\"Q9\""))
            << "line 3: unknown paper size Q9";
        QTest::newRow("own size without height")
            << templates(product("P", kGoodLabel, kGoodLayout, "size=\"Other\" width=\"100mm\""))
            << "line 3: Template without height";
        QTest::newRow("label without layout")
            << templates("<Template brand=\"B\" part=\"P\" size=\"A4\"><Label-rectangle "
                         "width=\"1in\" height=\"1in\"/></Template>\n")
            << "line 3: a label without Layout";
        QTest::newRow("product without label")
            << templates("<Template brand=\"B\" part=\"P\" size=\"A4\"/>\n")
            << "line 3: Template B P without a label";
        QTest::newRow("equivalent of nothing earlier")
            << templates("<Template brand=\"B\" part=\"P\" equiv=\"Q\"/>\n")
            << "line 3: B P is an equivalent of Q, which no earlier product is";
        QTest::newRow("equivalent across brands")
            << templates(product("A", kGoodLabel, kGoodLayout) +
                         "<Template brand=\"Other\" part=\"P\" equiv=\"A\"/>\n")
            << "line 10: Other P is an equivalent of A, which no earlier product is";
        QTest::newRow("entity expansion bomb")
            << QByteArray("<!DOCTYPE t [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;"
                          "&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d "
                          "\"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]><Glabels-templates><Template "
                          "brand=\"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"/></Glabels-templates>")
            << "line 1: Entity expands to more characters than the entity expansion limit.";
    }

    // Only rows containing "<Glabels-templates>\n" get the good product; the empty, wrong-root and
    // entity rows are left as they are. The insert shifts line numbers by seven, so only the text
    // after the first colon is compared, and a "line " prefix is checked on its own. An empty
    // product list shows the good product was dropped along with the fault.
    void faultyFiles()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, error);
        // A good product before the fault: the file is taken whole or not at all.
        xml.replace("<Glabels-templates>\n",
                    "<Glabels-templates>\n" + product("Good", kGoodLabel, kGoodLayout));
        const LabelFileResult result = read(xml);
        QVERIFY(!result.ok());
        QVERIFY(result.products.isEmpty());
        QCOMPARE(result.error.section(QLatin1Char(':'), 1), error.section(QLatin1Char(':'), 1));
        QVERIFY2(result.error.startsWith(QStringLiteral("line ")), qPrintable(result.error));
    }

    void hugeUserFilesAreRefused_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("each");
        QTest::addColumn<QString>("error");
        QTest::newRow("100,000 full products") << 100000 << product("%", kGoodLabel, kGoodLayout)
                                               << "the file is larger than 4194304 bytes";
        QTest::newRow("6,000 short equivalents")
            << 6000 << QByteArray("<Template brand=\"B\" part=\"%\" equiv=\"0\"/>\n")
            << "line 5008: more than 5000 products";
    }

    // The temporary folder doubles as a catalogue folder with no catalogue in it. Each % becomes
    // the row number so parts differ, and equiv="0" names the first product. The refused user file
    // leaves exactly the built-ins and one problem prefixed by its path.
    void hugeUserFilesAreRefused()
    {
        QFETCH(int, count);
        QFETCH(QByteArray, each);
        QFETCH(QString, error);
        QTemporaryDir folder;
        const QString userFile = folder.filePath(QStringLiteral("products.xml"));
        QFile file(userFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<Glabels-templates>\n" + product("0", kGoodLabel, kGoodLayout));
        for (int i = 1; i <= count; ++i)
            file.write(QByteArray(each).replace("%", QByteArray::number(i)));
        file.write("</Glabels-templates>\n");
        file.close();

        const LabelCatalogue catalogue = LoadLabelCatalogue(folder.path(), userFile);
        QCOMPARE(catalogue.products, BuiltInLabelProducts());
        QCOMPARE(catalogue.problems, QStringList{userFile + QStringLiteral(": ") + error});
    }

    // The catalogue folder does not exist, so glabels-data is reported missing but is not a
    // problem. User products follow the built-ins in file order, and a product name is brand and
    // part, as "B Mine" shows. The last product's equiv names a built-in Zweckform part, so
    // built-ins count as earlier products for the user file.
    void missingCatalogueLeavesBuiltInAndUserProducts()
    {
        QTemporaryDir data;
        const QString userFile = data.filePath(QStringLiteral("products.xml"));
        QFile file(userFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(templates(product("Mine", kGoodLabel, kGoodLayout) +
                             "<Template brand=\"Zweckform\" part=\"3664-copy\" equiv=\"3664\"/>"));
        file.close();

        const LabelCatalogue catalogue =
            LoadLabelCatalogue(data.filePath(QStringLiteral("no-catalogue")), userFile);
        QVERIFY(catalogue.missing.contains(QStringLiteral("glabels-data")));
        QVERIFY2(catalogue.problems.isEmpty(), qPrintable(catalogue.problems.join('\n')));
        const int builtIn = BuiltInLabelProducts().size();
        QCOMPARE(catalogue.products.size(), builtIn + 2);
        QCOMPARE(LabelProductName(catalogue.products[builtIn]), QStringLiteral("B Mine"));
        QCOMPARE(catalogue.products.last().frames, catalogue.products[0].frames);
    }

    // Installed products come before the built-ins, so with no user file the first size minus
    // built-in count entries are the installed ones. The expected totals are those of the
    // installed glabels data. regular counts the products whose sheet fits the label setup.
    void installedCatalogueCounts()
    {
        if (!installed())
            QSKIP("glabels-data is not installed");
        const LabelCatalogue& catalogue = installedCatalogue();
        QVERIFY(catalogue.missing.isEmpty());
        QVERIFY2(catalogue.problems.isEmpty(), qPrintable(catalogue.problems.join('\n')));
        const QList<LabelProduct> products =
            catalogue.products.first(catalogue.products.size() - BuiltInLabelProducts().size());
        // Eleven of the files declare the catalogue's XML namespace; their 302 products count too.
        QCOMPARE(products.size(), 1756);
        QSet<QString> brands;
        int equivalents = 0;
        int regular = 0;
        for (const LabelProduct& p : products) {
            brands.insert(p.brand);
            equivalents += p.equivalentOf.isEmpty() ? 0 : 1;
            regular += SheetOfLabelProduct(p).fits() ? 1 : 0;
        }
        QCOMPARE(equivalents, 630);
        QCOMPARE(brands.size(), 69);
        QCOMPARE(regular, 1340);
    }

    // Rows in inches convert by 25.4. For Avery 5160, x0 0.15625 in is 3.96875 mm, dx 2.78125 in
    // is 70.64375 mm, and the 1 in step is 25.4 mm. Rows with no size check the reason only. A
    // product with its own page size gets the paper name "Other format".
    void installedProducts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QList<double>>("size"); // page width, height, label width, height
        QTest::addColumn<QList<double>>("grid"); // x0, y0, dx, dy, columns, rows
        QTest::addColumn<QString>("reason");     // part of the reason; empty when it fits
        QTest::newRow("Avery 7160, points")
            << "Avery 7160"
            << "A4" << QList<double>{210, 297, 181.4 * kPoint, 38.1}
            << QList<double>{21.2 * kPoint, 43.9 * kPoint, 66.04, 38.1, 3, 7} << "";
        QTest::newRow("Avery L7160, its equivalent")
            << "Avery L7160"
            << "A4" << QList<double>{210, 297, 181.4 * kPoint, 38.1}
            << QList<double>{21.2 * kPoint, 43.9 * kPoint, 66.04, 38.1, 3, 7} << "";
        QTest::newRow("Avery 5160, inches on US Letter")
            << "Avery 5160"
            << "US Letter" << QList<double>{215.9, 279.4, 66.675, 25.4}
            << QList<double>{3.96875, 12.7, 70.64375, 25.4, 3, 10} << "";
        QTest::newRow("Zweckform 3475, edge to edge")
            << "Zweckform 3475"
            << "A4" << QList<double>{210, 297, 198.57 * kPoint, 102.121 * kPoint}
            << QList<double>{0, 12.566 * kPoint, 198.57 * kPoint, 102.121 * kPoint, 3, 8} << "";
        QTest::newRow("Zweckform 3669, QSL labels")
            << "Zweckform 3669"
            << "A4" << QList<double>{210, 297, 198.425 * kPoint, 50.8}
            << QList<double>{0, 61 * kPoint, 198.425 * kPoint, 50.8, 3, 5} << "";
        QTest::newRow("Avery 6141, a sheet of its own size, one column")
            << "Avery 6141"
            << "Other format" << QList<double>{207 * kPoint, 351 * kPoint, 69.85, 15.875}
            << QList<double>{4.5 * kPoint, 4.5 * kPoint, 69.85, 49.5 * kPoint, 1, 7} << "";
        QTest::newRow("Avery L4730, ten columns")
            << "Avery L4730"
            << "A4" << QList<double>{210, 297, 17.8, 10} << QList<double>{6, 13, 20.3, 10, 10, 27}
            << "Columns: 10, the label setup holds at most 5";
        QTest::newRow("Avery 5193, round")
            << "Avery 5193"
            << "" << QList<double>{} << QList<double>{} << "not a regular sheet: round labels";
        QTest::newRow("Stomper PRO Zip, two layouts")
            << "Stomper PRO Zip"
            << "" << QList<double>{} << QList<double>{} << "not a regular sheet: several layouts";
        QTest::newRow("Begalabel V-100, ellipses")
            << "Begalabel V-100"
            << "" << QList<double>{} << QList<double>{} << "not a regular sheet: elliptical labels";
    }

    // A reason and values can both be given, as for Avery L4730: its sheet does not fit, yet the
    // values it carries are still compared. The paper and label sizes are compared in the size
    // column's order, and margins, steps and counts in the grid column's order.
    void installedProducts()
    {
        QFETCH(QString, name);
        QFETCH(QString, paper);
        QFETCH(QList<double>, size);
        QFETCH(QList<double>, grid);
        QFETCH(QString, reason);
        if (!installed())
            QSKIP("glabels-data is not installed");
        const QList<LabelProduct>& products = installedCatalogue().products;
        const int index = FindLabelProduct(products, name);
        QVERIFY(index >= 0);
        const LabelProductSheet sheet = SheetOfLabelProduct(products[index]);
        if (!reason.isEmpty())
            QVERIFY2(sheet.reason.contains(reason), qPrintable(sheet.reason));
        else
            QVERIFY2(sheet.fits(), qPrintable(sheet.reason));
        if (size.isEmpty())
            return;
        QCOMPARE(sheet.paper.formName, paper);
        const LabelSheetValues& v = sheet.values;
        const QList<double> got{sheet.paper.widthMM, sheet.paper.heightMM, v.labelWidth,
                                v.labelHeight};
        const QList<double> gotGrid{v.leftMargin, v.topMargin,       v.horzStep,
                                    v.vertStep,   double(v.columns), double(v.rows)};
        for (int i = 0; i < size.size(); ++i)
            QVERIFY2(near(got[i], size[i]), qPrintable(QString::number(got[i])));
        for (int i = 0; i < grid.size(); ++i)
            QVERIFY2(near(gotGrid[i], grid[i]), qPrintable(QString::number(gotGrid[i])));
    }

    // Every built-in sheet must fit, with its columns spanning the full paper width and equal
    // margins above and below. For Zweckform 3664: 3 * 70 = 210 across, and 2 * 13.3 + 8 * 33.8 =
    // 26.6 + 270.4 = 297 down.
    void builtInSheetsAddUp()
    {
        for (const LabelProduct& product : BuiltInLabelProducts()) {
            const LabelProductSheet sheet = SheetOfLabelProduct(product);
            QVERIFY2(sheet.fits(), qPrintable(sheet.reason));
            const LabelSheetValues& v = sheet.values;
            // Labels that touch across the whole width, and equal margins above and below.
            QCOMPARE(v.horzStep, v.labelWidth);
            QVERIFY(near(v.columns * v.labelWidth, sheet.paper.widthMM));
            QVERIFY(near(2 * v.topMargin + v.rows * v.labelHeight, sheet.paper.heightMM));
        }
        const QList<LabelProduct> builtIn = BuiltInLabelProducts();
        const LabelProductSheet sheet = SheetOfLabelProduct(
            builtIn[FindLabelProduct(builtIn, QStringLiteral("zweckform 3664"))]);
        QCOMPARE(sheet.paper, (LabelSheetPaper{QStringLiteral("A4"), 210, 297}));
        QCOMPARE(sheet.values, (LabelSheetValues{0, 13.3, 70, 33.8, 70, 33.8, 3, 8}));
    }

    // Only the built-in products are searched, and matches come back in list order. "avery" finds
    // nothing because no built-in product matches it.
    void filter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("part number") << "3423" << QStringList{"Zweckform 3423"};
        QTest::newRow("brand and start of a part, any case")
            << "zweck 342"
            << QStringList{"Zweckform 3422", "Zweckform 3423", "Zweckform 3424", "Zweckform 3425"};
        QTest::newRow("a word of the description") << "33.8" << QStringList{"Zweckform 3664"};
        QTest::newRow("nothing") << "avery" << QStringList{};
    }

    // FilterLabelProducts returns indices into the list it is given; they are mapped back to
    // "brand part" names for comparison.
    void filter()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, names);
        const QList<LabelProduct> products = BuiltInLabelProducts();
        QStringList found;
        for (int index : FilterLabelProducts(products, filter))
            found << LabelProductName(products[index]);
        QCOMPARE(found, names);
    }
};

// A GUI-less test main: the reader and catalogue need no widgets.
QTEST_GUILESS_MAIN(TestLabelCatalogue)
#include "tst_labelcatalogue.moc"
