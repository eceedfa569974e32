// Fuzz target for the picture readers: BMP decoding, the image formats Qt reads, and EMF and WMF
// metafiles checked here and played by the metafile player in a process of its own (built beside
// this target). The first byte picks the reader; any bytes must give a picture or a reason,
// never a crash, and the player's crashes and hangs must come back as reasons.
#include "model/BmpFile.h"
#include "model/MetafilePicture.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdint>
#include <cstdlib>

namespace {

void ignoreQtMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_picture";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(ignoreQtMessages);
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    QString error;
    switch (data[0] % 4) {
    case 0:
        (void)vq::DecodeBmp(bytes, &error);
        break;
    case 1:
        (void)vq::RenderEmf(bytes, &error);
        break;
    case 2:
        (void)vq::RenderWmf(bytes, &error);
        break;
    default:
        (void)QImage::fromData(bytes);
        break;
    }
    return 0;
}
