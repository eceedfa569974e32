// Pictures: the BMP file image at the picture's own depth, and loading pictures from files.
#include "MetafileBytes.h"

#include "model/BmpFile.h"
#include "model/Picture.h"
#include "support/LimitedChild.h"
#include "support/NotAFile.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace vq;
using namespace vq::test;

namespace {

// Checks EncodeBmp, DecodeBmp, PictureBitCount, LoadPictureFromFile and FreePicture. pictureAt
// builds 5 by 3 pictures whose palette size forces each depth, and it records that depth in the
// BitCount text. The BMP tests read header fields back with u32At and u16At at fixed little-endian
// offsets, then decode and re-encode to compare bytes. The load tests write files into a temporary
// folder, using Qt's writers, EncodeBmp or literal text. They then check the size and depth, or
// that a failed load leaves the caller's picture unchanged and reports "Cannot load picture from"
// with the reason.
quint32 u32At(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

quint16 u16At(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

// A 5 by 3 picture that uses `colours` palette entries, or a true-colour one for 24 and 32.
QImage pictureAt(int bits)
{
    // Depths above 8 give a 32-bit-per-pixel QImage with a gradient, opaque for 24 and with alpha
    // for 32. Lower depths all share Format_Indexed8 and differ only in palette size and the
    // BitCount text.
    QImage picture;
    if (bits > 8) {
        picture = QImage(5, 3, bits == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                picture.setPixel(x, y, qRgb(x * 50, y * 80, 7));
        return picture;
    }
    // Each of 2, 11 and 130 colours needs its depth: 11 is more than 1 bit can index, and 130 is
    // more than the 16 that 4 bits can.
    const int colours = bits == 1 ? 2 : bits == 4 ? 11 : 130;
    picture = QImage(5, 3, QImage::Format_Indexed8);
    for (int i = 0; i < colours; ++i)
        picture.setColor(i, qRgb(i, 255 - i, i / 2));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            picture.setPixel(x, y, (x * 3 + y * 7) % colours);
    // The BitCount text records the depth to write at, since Indexed8 alone cannot tell 1, 4 and 8
    // bits apart.
    picture.setText(QStringLiteral("BitCount"), QString::number(bits));
    return picture;
}

void writeFile(const QString& name, const QByteArray& bytes)
{
    // A failed QVERIFY returns only from this helper, but the test still counts as failed.
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bmpAtOwnDepth_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("paletteSize");
        QTest::addColumn<int>("stride");
        // Strides are the bytes per row padded to 4. Five pixels at 1 bit take 1 byte → 4, at 4
        // bits 3 → 4, at 8 bits 5 → 8, at 24 bits 15 → 16, and at 32 bits 20.
        QTest::newRow("1 bit") << 1 << 2 << 4;
        QTest::newRow("4 bits") << 4 << 11 << 4;
        QTest::newRow("8 bits") << 8 << 130 << 8;
        QTest::newRow("24 bits, rows padded to 4 bytes") << 24 << 0 << 16;
        QTest::newRow("32 bits, which Qt would write as 24") << 32 << 0 << 20;
    }
    void bmpAtOwnDepth()
    {
        QFETCH(int, bits);
        QFETCH(int, paletteSize);
        QFETCH(int, stride);
        const QImage picture = pictureAt(bits);
        const QByteArray bmp = EncodeBmp(picture);
        // Pixels follow the 14-byte file header, the 40-byte info header and 4 bytes per palette
        // entry: 54 + 130 × 4 = 574 at 8 bits.
        const int pixelOffset = 14 + 40 + paletteSize * 4;
        QCOMPARE(bmp.left(2), QByteArray("BM"));
        // The offsets read are the BMP header fields: 2 file size, 10 pixel offset, 14 header
        // size, 18 width, 22 height, 28 bit count, 30 compression and 46 colours used.
        QCOMPARE(u32At(bmp, 2), quint32(bmp.size()));
        QCOMPARE(u32At(bmp, 10), quint32(pixelOffset));
        QCOMPARE(u32At(bmp, 14), 40u);
        QCOMPARE(u32At(bmp, 18), 5u);
        QCOMPARE(u32At(bmp, 22), 3u);
        QCOMPARE(u16At(bmp, 28), quint16(bits));
        QCOMPARE(u32At(bmp, 30), 0u); // uncompressed
        QCOMPARE(u32At(bmp, 46), quint32(paletteSize));
        // The file holds three rows of stride bytes and nothing after them: 574 + 3 × 8 = 598 at 8
        // bits.
        QCOMPARE(bmp.size(), pixelOffset + 3 * stride);

        const QImage read = DecodeBmp(bmp);
        // The decoded picture keeps the written depth, and re-encoding it must give the same
        // bytes.
        QCOMPARE(PictureBitCount(read), bits);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                QCOMPARE(read.pixel(x, y), picture.pixel(x, y));
        QCOMPARE(EncodeBmp(read), bmp);
    }

    void naturalDepthOfOtherPictures_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("bits");
        QTest::newRow("mono") << int(QImage::Format_Mono) << 1;
        QTest::newRow("indexed") << int(QImage::Format_Indexed8) << 8;
        QTest::newRow("opaque colour") << int(QImage::Format_RGB32) << 24;
        QTest::newRow("with alpha") << int(QImage::Format_ARGB32_Premultiplied) << 32;
        // 16-bit colour has no depth of its own here and counts as 24; only alpha gives 32.
        QTest::newRow("16-bit colour") << int(QImage::Format_RGB16) << 24;
    }
    void naturalDepthOfOtherPictures()
    {
        QFETCH(int, format);
        QImage picture(4, 4, QImage::Format(format));
        // Mono and Indexed8 need a colour table before fill(0) can set their pixels to index 0.
        if (picture.format() == QImage::Format_Mono || picture.format() == QImage::Format_Indexed8)
            picture.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        picture.fill(0);
        QTEST(PictureBitCount(picture), "bits");
        QTEST(PictureBitCount(DecodeBmp(EncodeBmp(picture))), "bits");
    }

    void recordedDepthThatNoLongerFitsIsIgnored()
    {
        QImage picture = pictureAt(8); // 130 colours cannot be written at 4 bits
        picture.setText(QStringLiteral("BitCount"), QStringLiteral("4"));
        QCOMPARE(PictureBitCount(picture), 8);
    }

    void sixteenBitFileIsKeptAs24()
    {
        // A 1 by 1 BMP at 16 bits (5-5-5): pure red.
        QByteArray bmp("BM");
        const auto le32 = [&bmp](quint32 v) {
            char raw[4];
            qToLittleEndian(v, raw);
            bmp.append(raw, 4);
        };
        // File size 58 is 54 bytes of headers plus one 2-byte pixel padded to a 4-byte row. Then
        // come the reserved 0, pixel offset 54, header size 40, and a width and height of 1.
        le32(14 + 40 + 4);
        le32(0);
        le32(54);
        le32(40);
        le32(1);
        le32(1);
        bmp.append("\x01\x00\x10\x00", 4);
        // Six zero fields: no compression, image size and resolutions left at 0, and no palette.
        for (int i = 0; i < 6; ++i)
            le32(0);
        // 0x7C00, stored little-endian, sets only the five red bits of 5-5-5, followed by two
        // bytes of row padding.
        bmp.append("\x00\x7C\x00\x00", 4);
        const QImage read = DecodeBmp(bmp);
        QVERIFY(!read.isNull());
        QCOMPARE(PictureBitCount(read), 24);
        // Widening 31 by a shift gives 248 and by bit replication 255, so either passes.
        QVERIFY(qRed(read.pixel(0, 0)) >= 248); // 5 bits of red widened to 8
        QCOMPARE(qGreen(read.pixel(0, 0)), 0);
        QCOMPARE(qBlue(read.pixel(0, 0)), 0);
    }

    void damagedBmpIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray valid = EncodeBmp(pictureAt(24));
        // An empty array and a bare "BM" get different reasons: the signature is tested first,
        // then the header's length.
        QTest::newRow("empty") << QByteArray() << "not a BMP file";
        QTest::newRow("signature only")
            << QByteArray("BM") << "the BMP file header is damaged or cut short";
        QTest::newRow("not a BMP") << QByteArray("GIF89a").append(60, '\0') << "not a BMP file";
        QTest::newRow("headers only") << valid.left(54) << "Unable to read image data";
        QByteArray huge = valid;
        // Width and height are both set to 0x7FFFFFFF, and the file is refused as too short rather
        // than sized in memory.
        qToLittleEndian(quint32(0x7FFFFFFF), huge.data() + 18);
        qToLittleEndian(quint32(0x7FFFFFFF), huge.data() + 22);
        QTest::newRow("claims a huge size") << huge << "the BMP file is too short for its pixels";
        // Giving the same file an unknown bit count changes the reason, so the depth is checked
        // before the size.
        qToLittleEndian(quint16(0xFFFF), huge.data() + 28);
        QTest::newRow("claims a huge size at an unknown depth")
            << huge << "65535 bits per pixel is no BMP depth";
        QByteArray tall = valid;
        // 1000 rows against the 3 the file holds.
        qToLittleEndian(quint32(1000), tall.data() + 22);
        QTest::newRow("claims more rows than it holds")
            << tall << "the BMP file is too short for its pixels";
        QByteArray compressed = valid;
        qToLittleEndian(quint32(4), compressed.data() + 30);
        QTest::newRow("compression the reader does not know")
            << compressed << "unknown BMP compression 4";
        QByteArray empty = valid;
        // Width 0 is refused as a picture with no pixels.
        qToLittleEndian(quint32(0), empty.data() + 18);
        QTest::newRow("no columns") << empty << "the BMP picture has no pixels";
        // Run-length compressed: 9000 rows of 36 runs, about 650 KB for 81 megapixels.
        QTest::newRow("compressed picture beyond 64 megapixels")
            << rleBmp(9000, 9000)
            << "the picture of 9000 x 9000 pixels is larger than the 64 megapixels a picture may "
               "have";
    }
    void damagedBmpIsRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QString error;
        QVERIFY(DecodeBmp(bytes, &error).isNull());
        QCOMPARE(error, reason);
    }

    // A null picture encodes to an empty array, with no header.
    void encodeNullPictureIsEmpty() { QVERIFY(EncodeBmp(QImage()).isEmpty()); }

    void loadPictureFromFile_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("format"); // written by Qt; empty: written by the test
        QTest::addColumn<int>("bits");
        // Loaded depths: 24 for PNG and JPEG, 32 for ICO and SVG, and 4 for the BMP from
        // EncodeBmp.
        QTest::newRow("PNG") << "p.png" << QByteArray("PNG") << 24;
        QTest::newRow("JPEG") << "p.jpg" << QByteArray("JPEG") << 24;
        QTest::newRow("ICO") << "p.ico" << QByteArray("ICO") << 32;
        QTest::newRow("BMP keeps 4 bits") << "p.bmp" << QByteArray() << 4;
        QTest::newRow("SVG") << "p.svg" << QByteArray() << 32;
        // A PNG named .gif still loads, so the format comes from the contents, not the extension.
        QTest::newRow("extension that lies") << "p.gif" << QByteArray("PNG") << 24;
    }
    void loadPictureFromFile()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, format);
        QTemporaryDir dir;
        const QString path = dir.filePath(fileName);
        // Qt's writer is used when a format is given, EncodeBmp for the .bmp row so the 4-bit
        // depth survives, and literal SVG text otherwise.
        if (!format.isEmpty())
            QVERIFY(pictureAt(24).save(path, format.constData()));
        else if (fileName.endsWith(QLatin1String(".bmp")))
            writeFile(path, EncodeBmp(pictureAt(4)));
        else
            writeFile(path, R"(<svg xmlns="http://www.w3.org/2000/svg" width="5" height="3">)"
                            R"(<rect width="5" height="3" fill="red"/></svg>)");
        QImage picture;
        QString error;
        QVERIFY2(LoadPictureFromFile(picture, path, &error), qPrintable(error));
        QCOMPARE(picture.size(), QSize(5, 3));
        QTEST(PictureBitCount(picture), "bits");
    }

    void metafiles_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("EMF") << "p.emf" << redRectangleEmf();
        QTest::newRow("WMF") << "p.wmf" << redRectangleWmf();
    }
    void metafiles()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(fileName);
        writeFile(path, bytes);
        QImage picture;
        QString error;
        QVERIFY2(LoadPictureFromFile(picture, path, &error), qPrintable(error));
        // Metafiles loaded from a file are allowed 2 pixels either way, one more than the direct
        // render tests allow.
        QVERIFY2(qAbs(picture.width() - 100) <= 2 && qAbs(picture.height() - 50) <= 2,
                 qPrintable(QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height())));
        QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(Qt::red));
    }

    void unreadableFileLeavesThePicture_data()
    {
        QTest::addColumn<QByteArray>("contents"); // empty: no file
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << QByteArray() << "No such file or directory";
        QTest::newRow("text named .png")
            << QByteArray("not a picture at all") << "Unsupported image format";
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && pictureAt(24).save(&buffer, "PNG"));
        QTest::newRow("PNG cut short") << png.left(png.size() / 2) << "Unable to read image data";
        QTest::newRow("SVG claiming 9000 x 9000 pixels")
            << QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" width="9000" )"
                          R"(height="9000"><rect width="5" height="3" fill="red"/></svg>)")
            << "the picture of 9000 x 9000 pixels is larger than the 64 megapixels a picture may "
               "have";
        QTest::newRow("damaged BMP")
            << QByteArray("BM").append(40, '\x7f') << "the BMP file header is damaged or cut short";
        QTest::newRow("damaged EMF") << redRectangleEmf().left(60) << "the EMF file cannot be read";
        QTest::newRow("damaged WMF")
            << redRectangleWmf().left(40) << "the WMF file cannot be played";
        // The converter would read the description wherever the header says it is.
        QByteArray farDescription = redRectangleEmf();
        farDescription.replace(60, 8, QByteArray("\x00\x10\x00\x00\x58\x00\x00\x00", 8));
        QTest::newRow("EMF description beyond its header")
            << farDescription << "the EMF file cannot be read";
        QByteArray unknownRecord = redRectangleEmf();
        // Byte 88, where shortEmfRecord places a record, is set to 200 for a type the reader does
        // not know.
        unknownRecord[88] = char(200);
        QTest::newRow("EMF record of an unknown type")
            << unknownRecord << "the EMF file cannot be read";
        // The reader would size a buffer by the declared largest record: refused before that.
        QByteArray hugeRecord = redRectangleWmf();
        hugeRecord.replace(22 + 12, 4, QByteArray("\xff\xff\xff\x7f", 4));
        QTest::newRow("WMF declaring a record of gigabytes")
            << hugeRecord << "the WMF file cannot be played";
        QByteArray longRecord = redRectangleWmf();
        longRecord.replace(22 + 18, 4, QByteArray("\xff\xff\xff\xff", 4));
        QTest::newRow("WMF record longer than the file")
            << longRecord << "the WMF file cannot be played";
    }
    void unreadableFileLeavesThePicture()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        // Only contents starting with BM are named .bmp. The EMF, WMF and text rows are named .png
        // yet get their own reasons, so the reader is chosen by the contents.
        const QString path = dir.filePath(contents.startsWith("BM") ? QStringLiteral("p.bmp")
                                                                    : QStringLiteral("p.png"));
        // Empty contents write no file at all, which gives the missing-file row.
        if (!contents.isEmpty())
            writeFile(path, contents);
        // The picture already holds an image, and a failed load must leave it exactly as it was.
        QImage picture = pictureAt(24);
        const QImage before = picture;
        QString error;
        QVERIFY(!LoadPictureFromFile(picture, path, &error));
        QCOMPARE(picture, before);
        QCOMPARE(error, QStringLiteral("Cannot load picture from \"%1\": %2").arg(path, reason));
    }

    // The image readers open a name themselves: a FIFO without a writer would hold them in the
    // open, a device would feed them without end. Both, and folders, are refused first.
    void pathsThatAreNoFileAreRefused_data() { vq::test::addNotAFileRows(); }
    void pathsThatAreNoFileAreRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString name = vq::test::makeNotAFile(kind, dir.path());
        QImage picture = pictureAt(24);
        const QImage before = picture;
        // The check runs through runLimited with a 20-second wall limit. The lambda is true only
        // when the load fails, the picture is unchanged and the message is exact.
        QVERIFY(vq::test::runLimited(
            [&] {
                QString error;
                return !LoadPictureFromFile(picture, name, &error) && picture == before &&
                       error ==
                           QStringLiteral("Cannot load picture from \"%1\": %2").arg(name, reason);
            },
            {.wallSeconds = 20}));
    }

    void freePictureLeavesNone()
    {
        QImage picture = pictureAt(8);
        // The picture is freed twice; the second call on a null picture leaves it null.
        FreePicture(picture);
        QVERIFY(picture.isNull());
        FreePicture(picture);
        QVERIFY(picture.isNull());
    }
};

QTEST_GUILESS_MAIN(TestPicture)
#include "tst_picture.moc"
