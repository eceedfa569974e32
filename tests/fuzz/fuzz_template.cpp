// Fuzz target for the template reader: any bytes must load or fail cleanly, a page that loads
// must survive a write and a second read unchanged, and its geometry must convert to pixels and
// label cells without overflow. Dictionary: fuzz_template.dict (geometry values).
#include "model/PageGeometry.h"
#include "model/TemplateFile.h"
#include "print/PrintComposition.h"
#include "utils/Messages.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

class SilentSink : public vq::MessageSink
{
public:
    int show(const QString&, const QString&, int) override { return vq::kIdOk; }
};

QByteArray written(const vq::PageDocument& page)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    vq::SaveToStream(buffer, page, 96);
    return buffer.data();
}

bool read(const QByteArray& bytes, vq::PageDocument& page)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return vq::LoadFromStream(buffer, page, 96, vq::PageDefaults());
}

void ignoreQtMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SilentSink sink;
    vq::setMessageSink(&sink);
    qInstallMessageHandler(ignoreQtMessages); // image readers warn about every damaged picture
    vq::PageDocument page;
    if (!read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), page))
        return 0;
    const QByteArray first = written(page);
    vq::PageDocument again;
    if (!read(first, again) || written(again) != first)
        std::abort();
    const vq::PrintDocument document = vq::MakePrintDocument(page, false, vq::MacroContext(), 96);
    (void)vq::PrintPageCount(document);
    return 0;
}
