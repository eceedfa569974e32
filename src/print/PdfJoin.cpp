// Joining PDF parts through libqpdf: it reads each part, copies its pages with everything they
// reference, and writes the document; nothing here reads PDF syntax.
#include "PdfJoin.h"

#include "utils/FileIo.h"

#include <QIODevice>

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace vq {
namespace {

// A write the device refused; its reason is the device's error text.
class DeviceWriteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The end of libqpdf's output chain: every byte goes to the device.
class DevicePipeline : public Pipeline
{
public:
    explicit DevicePipeline(QIODevice& out)
        : Pipeline("joined PDF", nullptr)
        , mOut(out)
    {}

    void write(unsigned char const* data, size_t length) override
    {
        if (!writeFully(mOut, QByteArrayView(data, qsizetype(length))))
            throw DeviceWriteError(mOut.errorString().toStdString());
    }
    void finish() override {}

private:
    QIODevice& mOut;
};

// Gives every font subset of the job a name of its own. The writer tags a subset by an object
// number of its file and names the fonts that use it without the tag, so two parts use the same
// names for different subsets, and a reader that goes by the names draws one part's text with
// the other's glyphs. Each subset gets a new tag, and the fonts that use it its tagged name.
class SubsetTagger
{
public:
    void retag(QPDF& part)
    {
        const std::vector<QPDFObjectHandle> objects = part.getAllObjects();
        std::map<std::string, std::string> tags; // old tag to new, within this part
        for (QPDFObjectHandle object : objects) {
            if (object.isDictionaryOfType("/FontDescriptor"))
                retagDescriptor(object, tags);
        }
        for (QPDFObjectHandle object : objects) {
            if (object.isDictionaryOfType("/Font"))
                nameAfterDescriptor(object);
        }
    }

private:
    static bool isSubsetName(const std::string& name)
    {
        // "/" + six capitals + "+" + the font's own name
        if (name.size() < 9 || name[7] != '+')
            return false;
        for (size_t i = 1; i < 7; ++i) {
            if (name[i] < 'A' || name[i] > 'Z')
                return false;
        }
        return true;
    }

    std::string nextTag()
    {
        std::string tag(6, 'A');
        for (unsigned long long number = mNext++, i = 6; i-- > 0; number /= 26)
            tag[i] = char('A' + number % 26);
        return tag;
    }

    void retagDescriptor(QPDFObjectHandle& descriptor, std::map<std::string, std::string>& tags)
    {
        QPDFObjectHandle name = descriptor.getKey("/FontName");
        if (!name.isName() || !isSubsetName(name.getName()))
            return;
        const std::string oldName = name.getName();
        auto found = tags.find(oldName.substr(1, 6));
        if (found == tags.end())
            found = tags.emplace(oldName.substr(1, 6), nextTag()).first;
        descriptor.replaceKey("/FontName",
                              QPDFObjectHandle::newName("/" + found->second + oldName.substr(7)));
    }

    // A font whose subset is tagged (in its own descriptor or its descendant's) takes the
    // subset's name.
    static void nameAfterDescriptor(QPDFObjectHandle& font)
    {
        QPDFObjectHandle descriptor = font.getKey("/FontDescriptor");
        QPDFObjectHandle descendants = font.getKey("/DescendantFonts");
        if (!descriptor.isDictionary() && descendants.isArray() && descendants.getArrayNItems() > 0)
            descriptor = descendants.getArrayItem(0).getKey("/FontDescriptor");
        QPDFObjectHandle name =
            descriptor.isDictionary() ? descriptor.getKey("/FontName") : QPDFObjectHandle();
        if (name.isName() && isSubsetName(name.getName()))
            font.replaceKey("/BaseFont", name);
    }

    unsigned long long mNext = 0;
};

std::unique_ptr<QPDF> readPart(QByteArrayView bytes, int index)
{
    auto part = std::make_unique<QPDF>();
    part->setSuppressWarnings(true);
    // A damaged part is a failed job, never a document rebuilt from what could be found.
    part->setAttemptRecovery(false);
    const std::string name = "part " + std::to_string(index + 1);
    part->processMemoryFile(name.c_str(), bytes.data(), size_t(bytes.size()));
    return part;
}

// The pages of `parts` after the first's, retagged, in the first part's document, written to
// `out` with every stream as it was.
void join(const QList<QByteArrayView>& parts, QIODevice& out)
{
    std::vector<std::unique_ptr<QPDF>> read;
    SubsetTagger tagger;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        read.push_back(readPart(parts[i], int(i)));
        tagger.retag(*read.back());
    }
    QPDF& document = *read.front();
    QPDFPageDocumentHelper pages(document);
    for (size_t i = 1; i < read.size(); ++i) {
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*read[i]).getAllPages())
            pages.addPage(page, false);
    }
    DevicePipeline device(out);
    QPDFWriter writer(document);
    writer.setOutputPipeline(&device);
    writer.setCompressStreams(false);
    writer.setDecodeLevel(qpdf_dl_none);
    writer.setObjectStreamMode(qpdf_o_disable);
    writer.write();
    // Stream data is read while writing: a part found damaged only then still fails the join.
    for (const std::unique_ptr<QPDF>& part : read) {
        if (part->anyWarnings())
            throw std::runtime_error(part->getWarnings().front().what());
    }
}

} // namespace

bool JoinPdfParts(const QList<QByteArrayView>& parts, QIODevice& out, QString* error)
{
    const auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (parts.isEmpty())
        return fail(QStringLiteral("the PDF has no pages"));
    if (parts.size() == 1) {
        if (!writeFully(out, parts.front()))
            return fail(out.errorString());
        return true;
    }
    try {
        join(parts, out);
        return true;
    } catch (const DeviceWriteError& e) {
        return fail(QString::fromStdString(e.what()));
    } catch (const std::exception& e) {
        return fail(QStringLiteral("the parts of the PDF cannot be joined: ") +
                    QString::fromStdString(e.what()));
    }
}

} // namespace vq
