// QR codes on printed cards, read back from the pages with zbarimg: a PDF rasterised at 300 dpi
// and the JPEG pages, cards of 1 to 15 QSOs, Latin and Cyrillic content, and the smallest code
// that still reads at 300 dpi. Runs velloquart-cli as a user would.
#include "render/QrCodeText.h"
#include "support/QrDecode.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace vq;
using vq::test::runtimePath;

namespace {

constexpr int kMaxQsos = 15;

// Runs `program` with `arguments`; its standard error when it fails, else empty.
QString run(const QString& program, const QStringList& arguments,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return program + QStringLiteral(" did not finish");
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + QStringLiteral(": ") + QString::fromUtf8(process.readAllStandardError());
    return {};
}

QString cli()
{
    return runtimePath(QStringLiteral("velloquart-cli"));
}

// The call of the card with `qsos` QSOs: UA3AA has one, UA3AB two ... UA3AO fifteen.
QByteArray callOf(int qsos)
{
    return "UA3A" + QByteArray(1, char('A' + qsos - 1));
}

QByteArray adifField(const QByteArray& name, const QByteArray& value)
{
    return '<' + name + ':' + QByteArray::number(value.size()) + '>' + value;
}

// Cards of 1 to 15 QSOs; QSO q of a card is on March q+1, 2015, at 10:0q, on 20 or 40 m, with
// the card confirmed for even q. The card of 2 QSOs goes via a manager.
QByteArray log()
{
    QByteArray adif = "ADIF for QR codes <EOH>\n";
    for (int qsos = 1; qsos <= kMaxQsos; ++qsos) {
        for (int q = 0; q < qsos; ++q) {
            adif += adifField("STATION_CALLSIGN", "DL0QSL") + adifField("CALL", callOf(qsos)) +
                    adifField("QSO_DATE", QByteArray("201503") +
                                              QByteArray::number(q + 1).rightJustified(2, '0')) +
                    adifField("TIME_ON", "10" + QByteArray::number(q).rightJustified(2, '0')) +
                    adifField("BAND", q % 2 ? "40M" : "20M") + adifField("MODE", "CW") +
                    adifField("RST_SENT", "599") + adifField("QSL_RCVD", q % 2 ? "N" : "Y") +
                    adifField("NAME", "Иван") +
                    (qsos == 2 ? adifField("QSL_VIA", "DL9MGR") : QByteArray()) + "<EOR>\n";
        }
    }
    return adif;
}

// What the bureau preset gives for the card of `qsos` QSOs.
QByteArray presetContent(int qsos)
{
    QByteArray content = "From: DL0QSL\n";
    if (qsos == 2)
        content += "via: DL9MGR\n";
    content += "To: " + callOf(qsos);
    for (int q = 0; q < qsos; ++q)
        content += QByteArray("\n%1.03.15 10:%2 %3 CW 599 %4")
                       .replace("%1", QByteArray::number(q + 1).rightJustified(2, '0'))
                       .replace("%2", QByteArray::number(q).rightJustified(2, '0'))
                       .replace("%3", q % 2 ? "40m" : "20m")
                       .replace("%4", q % 2 ? "PSE" : "TNX");
    return content;
}

const QString kCyrillicText = QStringLiteral(
    "[QRCODE]\r\nОт: [STATION_CALLSIGN]\r\nКому: [CALL] [NAME]\r\n[EACH_QSO][QSO_DATE_DDMMYY]");

QByteArray cyrillicContent(int qsos)
{
    QByteArray content = QStringLiteral("От: DL0QSL\nКому: ").toUtf8() + callOf(qsos) +
                         QStringLiteral(" Иван").toUtf8();
    for (int q = 0; q < qsos; ++q)
        content += "\n" + QByteArray::number(q + 1).rightJustified(2, '0') + ".03.15";
    return content;
}

} // namespace

class TestQrCodePrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!test::haveZbar() || QStandardPaths::findExecutable("pdftoppm").isEmpty())
            QSKIP("zbarimg (zbar-tools) or pdftoppm (poppler-utils) is not installed");
        QVERIFY(mDir.isValid());
        QFile file(path("log.adi"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(log());
    }

    void everyCardReadsBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("codePage");
        QTest::addColumn<int>("size"); // the figure's side in page pixels
        QTest::addColumn<QString>("output");
        QTest::newRow("bureau preset, PDF")
            << QString::fromLatin1(QrCodeBureauPreset()) << "" << 300 << "pdf";
        QTest::newRow("bureau preset, JPEG pages")
            << QString::fromLatin1(QrCodeBureauPreset()) << "" << 300 << "jpeg";
        QTest::newRow("Cyrillic, PDF") << kCyrillicText << "CP1251" << 300 << "pdf";
        QTest::newRow("Cyrillic, JPEG pages") << kCyrillicText << "CP1251" << 300 << "jpeg";
        // The smallest square (page pixels, 96 per inch) in which the largest card (472 bytes,
        // version 16 with its quiet zone 89 modules across) still reads when printed at 300 dpi:
        // 15.4 mm, about two printer dots per module. At 57 pixels zbarimg finds no code.
        QTest::newRow("bureau preset, smallest at 300 dpi")
            << QString::fromLatin1(QrCodeBureauPreset()) << "" << 58 << "pdf";
    }

    void everyCardReadsBack()
    {
        QFETCH(QString, text);
        QFETCH(QString, codePage);
        QFETCH(int, size);
        QFETCH(QString, output);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!codePage.isEmpty())
            environment.insert("VELLOQUART_CODEPAGE", codePage);
        const QString folder = path(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(folder));
        const QString templateFile = folder + "/qr.vqt";
        QVERIFY2(makeTemplate(text, size, templateFile, environment), "template");

        const QStringList print{"--settings", path("none.ini"), "print", templateFile,
                                path("log.adi")};
        QStringList images;
        if (output == QLatin1String("pdf")) {
            const QString pdf = folder + "/cards.pdf";
            QCOMPARE(run(cli(), print + QStringList{"--pdf", pdf}, environment), QString());
            QCOMPARE(run("pdftoppm", {"-r", "300", "-gray", "-png", pdf, folder + "/page"}),
                     QString());
            for (const QString& name : QDir(folder).entryList({"page*.png"}))
                images << folder + '/' + name;
        } else {
            QCOMPARE(run(cli(), print + QStringList{"--jpeg", folder}, environment), QString());
            for (const QString& name : QDir(folder).entryList({"*.jpg"}))
                images << folder + '/' + name;
        }
        QCOMPARE(images.size(), kMaxQsos);

        QSet<QByteArray> expected;
        for (int qsos = 1; qsos <= kMaxQsos; ++qsos)
            expected << (codePage.isEmpty() ? presetContent(qsos) : cyrillicContent(qsos));
        QSet<QByteArray> decoded;
        for (const QString& image : images)
            decoded << test::decodeQrCode(image);
        QCOMPARE(decoded, expected);
    }

private:
    QString path(const QString& name) const { return mDir.filePath(name); }

    // A QSL card template of up to 15 QSOs per card with one Square of `size` page pixels
    // holding `text`.
    bool makeTemplate(const QString& text, int size, const QString& out,
                      const QProcessEnvironment& environment) const
    {
        QProcess dump;
        dump.start(cli(),
                   {"template", "dump", runtimePath(QStringLiteral("Labels/QslCard140x90.vqt"))});
        if (!dump.waitForFinished(30000))
            return false;
        QJsonObject page = QJsonDocument::fromJson(dump.readAllStandardOutput()).object();
        QJsonObject figure = page["Figures"].toArray().first().toObject();
        figure["FType"] = 2;
        figure["Text"] = text;
        figure["BkgPicture"] = QJsonValue();
        figure["FillTransparent"] = 0;
        figure["LeftLine"] = figure["RightLine"] = figure["TopLine"] = figure["BottomLine"] = false;
        figure["XBegin"] = 40;
        figure["YBegin"] = 20;
        figure["XEnd"] = 40 + size;
        figure["YEnd"] = 20 + size;
        page["Figures"] = QJsonArray{figure};
        page["QSOCountOnQSL"] = kMaxQsos;
        const QString json = out + ".json";
        QFile file(json);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(QJsonDocument(page).toJson());
        file.close();
        return run(cli(), {"template", "build", json, out}, environment).isEmpty();
    }

    QTemporaryDir mDir;
};

QTEST_GUILESS_MAIN(TestQrCodePrint)
#include "tst_qrcodeprint.moc"
