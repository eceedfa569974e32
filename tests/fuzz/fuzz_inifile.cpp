// Fuzz target: decoding a settings file's bytes and parsing them into the ini store.
#include "config/IniText.h"
#include "config/Settings.h"
#include "config/ZkIniFile.h"
#include "utils/CodePage.h"
#include "utils/Messages.h"
#include "utils/TextFile.h"

#include <QSet>

#include <cstdint>
#include <cstdlib>

namespace {

class SilentSink : public vq::MessageSink
{
public:
    int show(const QString&, const QString&, int) override { return vq::kIdOk; }
};

void checkLookups(const vq::TZkIniFile& ini, const QList<vq::TNameValueRec>& records)
{
    // Every name must be found, holding the value of its first record in the text.
    QSet<QString> seen;
    for (const vq::TNameValueRec& record : records) {
        if (seen.contains(record.FName))
            continue;
        seen.insert(record.FName);
        const qsizetype slash = record.FName.indexOf(QLatin1Char('/'));
        const QString section = record.FName.left(slash);
        const QString key = record.FName.mid(slash + 1);
        if (ini.ReadString(section, key, QStringLiteral("\x01missing")) != record.FValue)
            std::abort();
        ini.ReadInteger(section, key, 0);
        ini.ReadBool(section, key, false);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SilentSink sink;
    static const bool ready = [] {
        vq::setMessageSink(&sink);
        return vq::setCodePage(QStringLiteral("windows-1251"));
    }();
    (void)ready;

    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    vq::TZkIniFile ini;
    ini.LoadFromBytes(bytes);
    const QList<vq::TNameValueRec> records = vq::parseIniText(vq::decodeText(bytes));
    checkLookups(ini, records);
    // The settings read from any file stay within the ranges the setup dialog allows.
    const vq::Settings settings = vq::readSettings(ini);
    if (settings.QSOCountOnQSL < vq::kMinQSOCountOnQSL ||
        settings.QSOCountOnQSL > vq::kMaxQSOCountOnQSL ||
        settings.QSOCountOnPaper < vq::kMinQSOCountOnPaper ||
        settings.QSOCountOnPaper > vq::kMaxQSOCountOnPaper)
        std::abort();

    // Writing the records back and reading them again must not fail either.
    const QString text = vq::formatIniText(records, QStringLiteral("now"));
    vq::parseIniText(text);
    return 0;
}
