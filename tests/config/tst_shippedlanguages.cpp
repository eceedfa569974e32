// The shipped language files translate every caption and hint of every translated window and
// every text the program translates at run time.
#include "TranslatedWindows.h"
#include "config/LanguageTexts.h"
#include "config/LookupTranslation.h"
#include "config/ui/FormTexts.h"
#include "config/ui/TranslateForm.h"
#include "model/Figure.h"
#include "support/RecordingMessageSink.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vq;

namespace {

const QStringList kLanguageFiles = {QStringLiteral("Russian.lng"), QStringLiteral("German.lng")};

// Texts of the object inspector and the figure kinds, translated when they are shown.
QStringList runTimeTexts()
{
    QStringList texts = {"True", "False", "(Strings)", "(Font)", "(Color)", "(Picture)", "(None)"};
    for (int kind = 0; !FigureTypeName(kind).isEmpty(); ++kind)
        texts << FigureTypeName(kind);
    texts << LineStyleNames() << VAlignNames() << HAlignNames();
    return texts;
}

// A text that names nothing (a number, a sign) needs no translation.
bool hasLetters(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
}

void addLanguageFileRows()
{
    QTest::addColumn<QString>("file");
    for (const QString& file : kLanguageFiles)
        QTest::newRow(qPrintable(file)) << file;
}

QByteArray shippedFile(const QString& name)
{
    QFile file(QStringLiteral(VQ_SOURCE_DATA_DIR "/Language/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestShippedLanguages : public QObject
{
    Q_OBJECT

    QTemporaryDir mDir;

    // The captions and hints of every registered window, each with the window's name in front.
    QStringList windowTexts()
    {
        TZkIniFile ini;
        MainWindowSettingFields fields;
        test::TranslatedWindowContext context{ini, mDir.path() + u'/', fields};
        QStringList texts;
        for (const test::TranslatedWindow& window : test::translatedWindows()) {
            const std::unique_ptr<QWidget> made = window.make(context);
            forEachFormText(
                made.get(),
                [&](QObject*, const QString& text, const TextAssign&) {
                    if (hasLetters(text))
                        texts << window.name + QStringLiteral(": ") + text;
                },
                [](QObject*, const QString& message) { QFAIL(qPrintable(message)); });
        }
        return texts;
    }

private Q_SLOTS:
    void everyWindowIsRegistered()
    {
        QStringList names;
        for (const test::TranslatedWindow& window : test::translatedWindows())
            names << window.name;
        QVERIFY2(names.contains(QStringLiteral("TSetupForm")), qPrintable(names.join(u' ')));
    }

    void filesAreUtf8WithAMarkAndWholeEntries_data() { addLanguageFileRows(); }
    void filesAreUtf8WithAMarkAndWholeEntries()
    {
        QFETCH(QString, file);
        const QByteArray bytes = shippedFile(file);
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QStringList lines = QString::fromUtf8(bytes.sliced(3)).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.last(), QString());
        for (const QString& line : lines.first(lines.size() - 1)) {
            QVERIFY2(line.indexOf(u'=') > 0 && !line.endsWith(u'='), qPrintable(line));
            QCOMPARE(translationKey(line.left(line.indexOf(u'='))), line.left(line.indexOf(u'=')));
        }
        QCOMPARE(LanguageTexts::fromBytes(bytes).entries().size(), lines.size() - 1);
    }

    void everyTextHasATranslation_data() { addLanguageFileRows(); }
    void everyTextHasATranslation()
    {
        QFETCH(QString, file);
        test::RecordingMessageSink sink;
        const LanguageTexts texts = LanguageTexts::fromBytes(shippedFile(file));
        QStringList missing;
        for (const QString& text : windowTexts()) {
            const QString caption = text.sliced(text.indexOf(QStringLiteral(": ")) + 2);
            if (!findTranslation(texts, caption))
                missing << text;
        }
        for (const QString& text : runTimeTexts()) {
            if (!findTranslation(texts, text))
                missing << QStringLiteral("run time: ") + text;
        }
        QCOMPARE(missing, QStringList());
        QVERIFY(sink.messages.isEmpty());
    }
};

QTEST_MAIN(TestShippedLanguages)
#include "tst_shippedlanguages.moc"
