// Metafiles played in a process of their own: pictures, refusals of damaged and hostile files,
// faults of the libraries, the reply between the processes and where the player is found.
#include "MetafileBytes.h"

#include "model/MetafilePicture.h"
#include "model/MetafilePlayer.h"
#include "model/MetafileReply.h"
#include "utils/AddressSanitizer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vq;
using namespace vq::test;

namespace {

// Tests RenderEmf, RenderWmf, ReadReply and MetafilePlayerPath. Picture rows check the size and
// the centre pixel of a red rectangle. Refusal rows compare the exact error text, built from the
// kCannotRead or kCannotPlay prefix plus a reason. Fault rows set VQ_METAFILE_TEST_FAULT before a
// WMF render, and cleanup clears it after each row; each row then plays an EMF to show that the
// next picture still plays. Reply rows feed hand-made byte arrays to ReadReply. The path test
// builds a folder tree step by step, so each later check depends on the files placed before it.
const QString kCannotRead = QStringLiteral("the EMF file cannot be read");
const QString kCannotPlay = QStringLiteral("the WMF file cannot be played");

// Any kind other than the exact string "EMF" goes to RenderWmf, and the rows only name "EMF" or
// "WMF".
QImage render(const QString& kind, const QByteArray& bytes, QString* error)
{
    return kind == QLatin1String("EMF") ? RenderEmf(bytes, error) : RenderWmf(bytes, error);
}

// An EMF holding one record of `type` with `words` only after its type and size.
QByteArray emfWithRecord(quint32 type, std::initializer_list<quint32> words)
{
    return emfFile(emfRecord(type, words));
}

// Builds the expected refusal for the one record that emfWithRecord writes. Every row using it
// expects that record at byte 88, so the offset is fixed here. Type 82, for example, gives "the
// EMF file cannot be read: the record of type 82 at byte 88 is too short for what it holds".
QString shortEmfRecord(quint32 type)
{
    return kCannotRead +
           QStringLiteral(": the record of type %1 at byte 88 is too short for what it holds")
               .arg(type);
}

// Prints the function as four zero-padded lowercase hex digits, as QString::arg with base 16 does:
// 0x041B becomes "0x041b". The record is expected at byte 40.
QString shortWmfRecord(quint16 function)
{
    return kCannotPlay +
           QStringLiteral(": the record of function 0x%1 at byte 40 is too short for what it holds")
               .arg(function, 4, 16, QLatin1Char('0'));
}

// STRETCHDIB whose bitmap header claims 40000 x 40000 pixels at 32 bits over 40 bytes.
QByteArray stretchDibOfGigabytes()
{
    // The payload starts with 11 two-byte words (22 bytes). Next come three four-byte values and
    // two two-byte values (16 bytes) that begin a header whose first value is 40, and then 64
    // zeros. Of those zeros, 24 complete the 40-byte header (16 + 24) and the other 40 are all the
    // pixels there are, against 40000 × 40000 × 4 = 6.4e9 bytes claimed.
    QByteArray payload;
    for (quint32 word : {0x0020u, 0x00CCu, 0u, 1u, 1u, 0u, 0u, 1u, 1u, 0u, 0u})
        appendLe(payload, word, 2);
    for (quint32 v : {40u, 40000u, 40000u})
        appendLe(payload, v, 4);
    appendLe(payload, 1, 2);
    appendLe(payload, 32, 2);
    payload.append(24 + 40, '\0');
    return wmfFile(wmfRecord(0x0F43, payload));
}

} // namespace

class TestMetafilePlayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls cleanup after every row, so a row that fails before it unsets the fault does
    // not leave the hook acting on later rows.
    void cleanup() { qunsetenv("VQ_METAFILE_TEST_FAULT"); }

    void picturesArePlayed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("redInTheMiddle"); // a long text shrinks the drawing beside it
        QTest::newRow("EMF") << "EMF" << redRectangleEmf() << true;
        QTest::newRow("WMF with a short text") << "WMF" << redRectangleWmf() << true;
        // 126 is the longest text that plays, and one more character is refused in
        // hostileMetafilesAreRefused. The picture must still be about 100 by 50.
        QTest::newRow("WMF with a text of 126 characters")
            << "WMF" << wmfFile(wmfTextRecord(126) + redRectangleWmfRecords()) << false;
    }
    void picturesArePlayed()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, redInTheMiddle);
        QString error;
        const QImage picture = render(kind, bytes, &error);
        // A null picture is the refusal; the error then says why and is printed as the failure
        // message.
        QVERIFY2(!picture.isNull(), qPrintable(error));
        // The EMF's bounds are inclusive: 0 to 99 across.
        QVERIFY2(qAbs(picture.width() - 100) <= 1 && qAbs(picture.height() - 50) <= 1,
                 qPrintable(QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height())));
        // (49, 24) is the centre of the 100 by 50 picture.
        if (redInTheMiddle)
            QCOMPARE(picture.pixelColor(49, 24), QColor(Qt::red));
    }

    // Each fault ends the player, not the program: the next picture plays.
    void faultsOfTheLibraryAreRefused_data()
    {
        QTest::addColumn<QByteArray>("fault"); // what the test hook acts out; empty: nothing
        QTest::addColumn<QByteArray>("wmf");
        QTest::addColumn<QString>("reason");
        const QString tooLong = QStringLiteral("the metafile takes longer than 5 seconds to draw");
        // A hang is refused by the 5-second draw limit named in the message.
        QTest::newRow("hangs") << QByteArray("hang") << redRectangleWmf() << tooLong;
        // Under the address sanitizer a crash is reported by it and ends the player with status 1,
        // and its own limit on resident memory ends a player that allocates without end.
        const QString crashed =
            kAddressSanitizer
                ? QStringLiteral("the metafile reader stopped on this file (exit status 1)")
                : QStringLiteral("the metafile reader stopped on this file (signal 11)");
        QTest::newRow("crashes") << QByteArray("crash") << redRectangleWmf() << crashed;
        QTest::newRow("allocates without end")
            << QByteArray("allocate") << redRectangleWmf()
            << (kAddressSanitizer
                    ? QStringLiteral("the metafile reader stopped on this file (exit status 1)")
                    : QStringLiteral("the metafile needs more than 1024 MB of memory to draw"));
        // 1.2 MB that the library plays in quadratic time: minutes without the limit.
        QByteArray saveDcs;
        // The records follow a whole red rectangle, so the file is valid and only its play time
        // leads to the refusal; the fault column is empty for this row.
        for (int i = 0; i < 200000; ++i)
            saveDcs += wmfRecord(0x001E, {});
        QTest::newRow("200,000 SaveDC records")
            << QByteArray() << wmfFile(redRectangleWmfRecords() + saveDcs) << tooLong;
    }
    void faultsOfTheLibraryAreRefused()
    {
        QFETCH(QByteArray, fault);
        QFETCH(QByteArray, wmf);
        QFETCH(QString, reason);
        // Set in this process just before the WMF render, so the test hook sees the fault for that
        // render; an empty value acts out nothing.
        qputenv("VQ_METAFILE_TEST_FAULT", fault);
        QString error;
        QVERIFY(RenderWmf(wmf, &error).isNull());
        QCOMPARE(error, reason);
        // Unset before the EMF render so that it plays normally, which shows that the fault ended
        // only that one player.
        qunsetenv("VQ_METAFILE_TEST_FAULT");
        const QImage next = RenderEmf(redRectangleEmf(), &error);
        QVERIFY2(!next.isNull(), qPrintable(error));
        // The centre pixel shows the picture was really drawn, not just that a non-null image came
        // back.
        QCOMPARE(next.pixelColor(49, 24), QColor(Qt::red));
    }

    // Inputs on which the libraries read past their buffers or ask for gigabytes.
    void hostileMetafilesAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // Record types paired with a name for the row. Each is written with nothing after its type
        // and size and must be refused as too short at byte 88.
        const struct
        {
            const char* name;
            quint32 type;
        } shortRecords[] = {{"font", 82},
                            {"pen", 38},
                            {"extended pen", 95},
                            {"bit block transfer", 76},
                            {"stretched transfer", 77},
                            {"bitmap stretch", 81},
                            {"world transform", 35},
                            {"transform change", 36},
                            {"arc", 45},
                            {"text", 84},
                            {"small text", 108}};
        for (const auto& record : shortRecords)
            QTest::addRow("EMF %s record with nothing after its header", record.name)
                << "EMF" << emfWithRecord(record.type, {}) << shortEmfRecord(record.type);
        // These rows carry words, yet their claims run past the record, and the refusal is the
        // same short-record text as for an empty record.
        QTest::newRow("EMF polyline with more points than its record holds")
            << "EMF" << emfWithRecord(87, {0, 0, 10, 10, 1000, 1, 2}) << shortEmfRecord(87);
        QTest::newRow("EMF text whose characters run past its record")
            << "EMF" << emfWithRecord(84, {0, 0, 9, 9, 1, 0, 0, 0, 0, 500, 76, 0, 0, 0, 9, 9, 0})
            << shortEmfRecord(84);
        // One character more than the 126 that picturesArePlayed draws.
        QTest::newRow("WMF text of 127 characters")
            << "WMF" << wmfFile(wmfTextRecord(127))
            << kCannotPlay +
                   QStringLiteral(": a text of 127 characters is longer than the 126 the WMF "
                                  "reader can draw");
        QTest::newRow("WMF extended text of 127 characters")
            << "WMF"
            << wmfFile(wmfRecord(0x0A32,
                                 QByteArray::fromHex("280004007f000000") + QByteArray(128, 'W')))
            << kCannotPlay +
                   QStringLiteral(": a text of 127 characters is longer than the 126 the WMF "
                                  "reader can draw");
        // Refused as a record too short for its bitmap, before any memory is sized from the 6.4 GB
        // claim.
        QTest::newRow("WMF bitmap claiming 6.4 GB")
            << "WMF" << stretchDibOfGigabytes() << shortWmfRecord(0x0F43);
        QTest::newRow("WMF rectangle without its corners")
            << "WMF" << wmfFile(wmfRecord(0x041B, {50})) << shortWmfRecord(0x041B);
        QTest::newRow("WMF polyline with more points than its record holds")
            << "WMF" << wmfFile(wmfRecord(0x0325, {400, 1, 2})) << shortWmfRecord(0x0325);
        // 9000 × 9000 = 81,000,000 pixels, which is above the 64-megapixel limit; this reason
        // carries no kCannotPlay prefix.
        QTest::newRow("WMF picture of 81 megapixels")
            << "WMF" << wmfFile(wmfRecord(0x041B, {50, 100, 0, 0}), 9000, 9000)
            << "the picture of 9000 x 9000 pixels is larger than the 64 megapixels a picture "
               "may have";
    }
    void hostileMetafilesAreRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        QString error;
        QVERIFY(render(kind, bytes, &error).isNull());
        // QTEST fetches "reason" from the current row itself.
        QTEST(error, "reason");
    }

    void repliesBetweenTheProcesses_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QSize>("size"); // empty: refused
        QTest::addColumn<QString>("reason");
        // A 3 by 2 blue picture whose reply bytes are the base for every damaged row.
        QImage picture(3, 2, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        const QByteArray whole = PictureReply(picture);
        const QString damaged = QStringLiteral("the metafile player gave a damaged answer");
        QTest::newRow("picture") << whole << QSize(3, 2) << QString();
        // The refusal's text comes back unchanged, non-ASCII ä included.
        QTest::newRow("refusal") << RefusalReply(QStringLiteral("no: \u00e4")) << QSize()
                                 << QStringLiteral("no: \u00e4");
        // A missing byte, an extra byte, an overwritten field and an empty reply all give the same
        // damaged-answer text.
        QTest::newRow("picture cut short") << whole.chopped(1) << QSize() << damaged;
        QTest::newRow("picture with bytes after it") << whole + 'x' << QSize() << damaged;
        QByteArray huge = whole;
        // Writes 0x7FFFFFFF into four bytes at offset 5 of a whole reply; the reader must refuse
        // it instead of sizing an image from it.
        qToLittleEndian(quint32(0x7FFFFFFF), huge.data() + 5);
        QTest::newRow("picture claiming a huge width") << huge << QSize() << damaged;
        QTest::newRow("nothing") << QByteArray() << QSize() << damaged;
    }
    void repliesBetweenTheProcesses()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QSize, size);
        QString reason;
        const QImage picture = ReadReply(reply, reason);
        // A null QImage reports 0 by 0, while the column holds an invalid QSize for refusals, so
        // that case is mapped to QSize(0, 0).
        QCOMPARE(picture.size(), size.isValid() ? size : QSize(0, 0));
        // (2, 1) is the bottom-right pixel of the 3 by 2 picture.
        if (!picture.isNull())
            QCOMPARE(picture.pixelColor(2, 1), QColor(Qt::blue));
        else
            QTEST(reason, "reason");
    }

    void playerIsFoundBesideOrBelowTheProgram()
    {
        QTemporaryDir dir;
        const QString name = QString::fromLatin1(kMetafilePlayerName);
        // Creates the folder and an empty file with the player's name and the given permissions. A
        // failed QVERIFY in it returns only from the lambda, yet it still fails the test.
        const auto place = [&](const QString& folder, QFile::Permissions permissions) {
            QVERIFY(QDir(dir.path()).mkpath(folder));
            QFile file(dir.filePath(folder + QLatin1Char('/') + name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.setPermissions(permissions));
        };
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("bin")));
        // An empty bin folder: no player is found and the result is an empty string.
        QCOMPARE(MetafilePlayerPath(dir.filePath(QStringLiteral("bin"))), QString());
        place(QStringLiteral("bin"), QFile::ReadOwner);
        // A player file without the execute permission is not taken.
        QCOMPARE(MetafilePlayerPath(dir.filePath(QStringLiteral("bin"))), QString());
        place(QStringLiteral("libexec/velloquart"), QFile::ReadOwner | QFile::ExeOwner);
        // An executable player under libexec/velloquart, beside bin, is found through the bin path
        // given.
        QCOMPARE(MetafilePlayerPath(dir.filePath(QStringLiteral("bin"))),
                 dir.filePath(QStringLiteral("libexec/velloquart/") + name));
        // Making the bin copy executable makes it win over the libexec one; the steps build on
        // each other, so their order matters.
        place(QStringLiteral("bin"), QFile::ReadOwner | QFile::ExeOwner);
        QCOMPARE(MetafilePlayerPath(dir.filePath(QStringLiteral("bin"))),
                 dir.filePath(QStringLiteral("bin/") + name));
    }
};

// No GUI application: the player brings its own, as for the command-line tool.
QTEST_GUILESS_MAIN(TestMetafilePlayer)
#include "tst_metafileplayer.moc"
