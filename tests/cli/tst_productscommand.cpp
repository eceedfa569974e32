// velloquart-cli products and template set-product, run as a program over a small catalogue.
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using vq::test::runtimePath;

namespace {

// A paper catalogue with A4 alone, the size every product below names.
const char kPapers[] =
    "<Glabels-paper-sizes>\n"
    "  <Paper-size id=\"A4\" _name=\"A4\" pwg_size=\"iso_a4\" width=\"210mm\" height=\"297mm\"/>\n"
    "</Glabels-paper-sizes>\n";

// One product that fits, one with too many columns, one of round labels.
const char kProducts[] =
    "<Glabels-templates xmlns=\"http://glabels.org/xmlns/3.0/\">\n"
    "  <Template brand=\"Acme\" part=\"QSL-21\" size=\"A4\" _description=\"Card labels\">\n"
    "    <Label-rectangle id=\"0\" width=\"63.5mm\" height=\"38.1mm\" round=\"2mm\">\n"
    "      <Layout nx=\"3\" ny=\"7\" x0=\"7.2mm\" y0=\"15.1mm\" dx=\"66mm\" dy=\"38.1mm\"/>\n"
    "    </Label-rectangle>\n"
    "  </Template>\n"
    "  <Template brand=\"Acme\" part=\"QSL-21B\" equiv=\"QSL-21\"/>\n"
    "  <Template brand=\"Acme\" part=\"Mini-80\" size=\"A4\" _description=\"Mini labels\">\n"
    "    <Label-rectangle id=\"0\" width=\"25mm\" height=\"12mm\">\n"
    "      <Layout nx=\"8\" ny=\"10\" x0=\"5mm\" y0=\"10mm\" dx=\"25mm\" dy=\"12mm\"/>\n"
    "    </Label-rectangle>\n"
    "  </Template>\n"
    "  <Template brand=\"Acme\" part=\"Dots\" size=\"A4\" _description=\"Round labels\">\n"
    "    <Label-round id=\"0\" radius=\"20mm\">\n"
    "      <Layout nx=\"4\" ny=\"6\" x0=\"5mm\" y0=\"10mm\" dx=\"50mm\" dy=\"45mm\"/>\n"
    "    </Label-round>\n"
    "  </Template>\n"
    "</Glabels-templates>\n";

// exitCode stays -1 when the tool runs past 30 s or does not end normally; both texts are then
// empty.
struct Run
{
    int exitCode = -1;
    QString errors;
    QString output;
};

// QVERIFY here returns from this helper only: a failed open is recorded as a failure, but
// initTestCase goes on.
void writeFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestProductsCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(mDir.isValid());
        QVERIFY(QDir().mkpath(path("catalogue")));
        // data/Labels stays empty; cli points VELLOQUART_DATA_DIR at its parent for every run.
        QVERIFY(QDir().mkpath(path("data/Labels")));
        writeFile(path("catalogue/paper-sizes.xml"), kPapers);
        writeFile(path("catalogue/acme-templates.xml"), kProducts);
        // Copies of the shipped templates, so set-product and the refusals work on files the test
        // may change.
        QVERIFY(QFile::copy(runtimePath(QStringLiteral("Labels/AddressLabels3x8.vqt")),
                            path("labels.vqt")));
        QVERIFY(
            QFile::copy(runtimePath(QStringLiteral("Labels/QslCard140x90.vqt")), path("card.vqt")));
    }

    void listsProducts_data()
    {
        QTest::addColumn<QStringList>("filter");
        QTest::addColumn<QStringList>("lines");
        // The lower-case filter still finds QSL-21, and QSL-21B, which has no layout of its own,
        // is listed with the sizes and layout of QSL-21 through equiv.
        QTest::newRow("part, with its equivalent")
            << QStringList{"qsl-21"}
            << QStringList{"Acme\tQSL-21\tCard labels\tA4\t63.5 x 38.1 mm\t3 x 7\tfits",
                           "Acme\tQSL-21B\tCard labels\tA4\t63.5 x 38.1 mm\t3 x 7\tfits"};
        // acme alone matches every product; the second word narrows the list to Mini-80, whose 8
        // columns are more than the 5 the label template holds.
        QTest::newRow("too many columns")
            << QStringList{"acme", "mini"}
            << QStringList{"Acme\tMini-80\tMini labels\tA4\t25 x 12 mm\t8 x 10\tColumns: 8, the "
                           "label setup holds at most 5"};
        // A radius of 20 mm is listed as a 40 x 40 mm label.
        QTest::newRow("round labels")
            << QStringList{"Dots"}
            << QStringList{"Acme\tDots\tRound labels\tA4\t40 x 40 mm\t4 x 6\tnot a regular sheet: "
                           "round labels"};
        // 3664 is not in the test catalogue, so this line comes from the tool's built-in sheets.
        QTest::newRow("built in") << QStringList{"3664"}
                                  << QStringList{"Zweckform\t3664\tQSL labels 70 x 33.8 mm, 24 "
                                                 "per sheet\tA4\t70 x 33.8 mm\t3 x 8\tfits"};
    }

    void listsProducts()
    {
        QFETCH(QStringList, filter);
        QFETCH(QStringList, lines);
        const Run run = cli(QStringList{"products"} + filter);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.errors, QString());
        // One tab-separated line per product: brand, part, description, paper, label size, columns
        // x rows and whether it fits.
        QCOMPARE(run.output.split('\n', Qt::SkipEmptyParts), lines);
    }

    void missingCatalogueIsSaid()
    {
        // The catalogue points at a folder that does not exist: the tool mentions glabels-data on
        // standard error, yet lists the built-in sheets and succeeds.
        const Run run = cli({"products", "zweckform"},
                            {QStringLiteral("VELLOQUART_LABEL_CATALOGUE=") + path("none")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.errors.contains("glabels-data"), qPrintable(run.errors));
        QCOMPARE(run.output.count('\n'), 5); // the built-in sheets
    }

    void setsUpATemplate()
    {
        // Brand and part come as one argument, in any case; QSL-21B takes its layout from QSL-21.
        const Run run = cli({"template", "set-product", path("labels.vqt"), "acme qsl-21b",
                             "--output", path("set.vqt")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));
        const QJsonObject before = dump(path("labels.vqt"));
        const QJsonObject after = dump(path("set.vqt"));
        // Each value below is taken from the QSL-21 layout: x0, y0, dx, dy, width, height, nx and
        // ny.
        QCOMPARE(after["PageFormName"].toString(), QStringLiteral("A4"));
        QCOMPARE(after["LabelLeftMarginMM"].toDouble(), 7.2);
        QCOMPARE(after["LabelTopMarginMM"].toDouble(), 15.1);
        QCOMPARE(after["LabelHorzStepMM"].toDouble(), 66.0);
        QCOMPARE(after["LabelVertStepMM"].toDouble(), 38.1);
        QCOMPARE(after["LabelWidthMM"].toDouble(), 63.5);
        QCOMPARE(after["LabelHeightMM"].toDouble(), 38.1);
        QCOMPARE(after["LabelColumns"].toInt(), 3);
        QCOMPARE(after["LabelRows"].toInt(), 7);
        // The designed label follows its first cell: from (0, 0.5) mm to (7.2, 15.1) mm.
        const int dx =
            after["Figures"][0]["XBegin"].toInt() - before["Figures"][0]["XBegin"].toInt();
        const int dy =
            after["Figures"][0]["YBegin"].toInt() - before["Figures"][0]["YBegin"].toInt();
        // A shift of 7.2 mm and 14.6 mm gives 27 and 55 units, matching 96 units per inch: 7.2 /
        // 25.4 × 96 ≈ 27.2 and 14.6 / 25.4 × 96 ≈ 55.2, rounded.
        QCOMPARE(dx, 27);
        QCOMPARE(dy, 55);
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        QTest::newRow("product that does not fit")
            << QStringList{"labels.vqt", "Acme Mini-80"} << 1
            << "Acme Mini-80: Columns: 8, the label setup holds at most 5";
        QTest::newRow("unknown product")
            << QStringList{"labels.vqt", "Acme Nothing"} << 1 << "no label product is named";
        QTest::newRow("a card template")
            << QStringList{"card.vqt", "Acme QSL-21"} << 1 << "is not a label sheet template";
        // A missing product, or an --output without a name, is wrong use of the command and ends
        // with 2 instead of 1.
        QTest::newRow("no product")
            << QStringList{"labels.vqt"} << 2 << "use: template set-product";
        QTest::newRow("output without a name")
            << QStringList{"labels.vqt", "Acme QSL-21", "--output"} << 2
            << "use: template set-product";
    }

    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        // Only the template becomes a path; the product name stays as given.
        args[0] = path(args[0]);
        const QByteArray before = readAll(args[0]);
        const Run run = cli(QStringList{"template", "set-product"} + args);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.errors.contains(error), qPrintable(run.errors));
        // No refusal may change the template, down to a single byte.
        QCOMPARE(readAll(args[0]), before);
    }

private:
    QString path(const QString& name) const { return mDir.filePath(name); }

    static QByteArray readAll(const QString& name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Each run gets the test data folder and catalogue; entries NAME=VALUE in environment are
    // applied after them, so they can replace either. Example:
    // VELLOQUART_LABEL_CATALOGUE=<dir>/none replaces the catalogue.
    Run cli(const QStringList& arguments, const QStringList& environment = {}) const
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELLOQUART_DATA_DIR", path("data"));
        env.insert("VELLOQUART_LABEL_CATALOGUE", path("catalogue"));
        for (const QString& assignment : environment)
            env.insert(assignment.section('=', 0, 0), assignment.section('=', 1));
        process.setProcessEnvironment(env);
        process.start(runtimePath(QStringLiteral("velloquart-cli")),
                      QStringList{"--settings", path("settings.ini")} + arguments);
        Run run;
        if (!process.waitForFinished(30000))
            return run;
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.errors = QString::fromUtf8(process.readAllStandardError());
        run.output = QString::fromUtf8(process.readAllStandardOutput());
        return run;
    }

    // Reads a template's values as the JSON object that template dump prints; a failed run gives
    // an empty object.
    QJsonObject dump(const QString& file) const
    {
        const Run run = cli({"template", "dump", file});
        return QJsonDocument::fromJson(run.output.toUtf8()).object();
    }

    QTemporaryDir mDir;
};

QTEST_GUILESS_MAIN(TestProductsCommand)
#include "tst_productscommand.moc"
