// Language files on disk: the chosen file, reading it, and the entries run-time texts use.
#include "config/LanguageFile.h"

#include "config/LookupTranslation.h"
#include "config/QtTranslations.h"
#include "config/TranslateText.h"
#include "utils/FileIo.h"

#include <QFileInfo>

#include <memory>

namespace vq {
namespace {

QString& currentLanguageFile()
{
    static QString path;
    return path;
}

std::shared_ptr<const LanguageTexts>& currentTexts()
{
    static std::shared_ptr<const LanguageTexts> texts;
    return texts;
}

} // namespace

QString languageFilePath(const QString& programFolder, const QString& languageSetting)
{
    return programFolder + kLanguageFolder + languageSetting;
}

bool languageFileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path) && !QFileInfo(path).isDir();
}

std::optional<LanguageTexts> readLanguageFile(const QString& path, QString* errorString)
{
    if (errorString)
        errorString->clear();
    if (!languageFileExists(path))
        return std::nullopt;
    const std::optional<QByteArray> bytes = readExistingFile(path, errorString);
    if (!bytes)
        return std::nullopt;
    return LanguageTexts::fromBytes(*bytes);
}

void setCurrentLanguageFile(const QString& path, QString* errorString)
{
    currentLanguageFile() = path;
    followLanguageWithQtTexts(path);
    std::optional<LanguageTexts> texts = readLanguageFile(path, errorString);
    if (!texts) {
        currentTexts().reset();
        setTextTranslator({});
        return;
    }
    // Kept parsed: the object inspector asks for dozens of texts on every refresh, and every
    // window made later translates its captions from the same entries.
    auto shared = std::make_shared<const LanguageTexts>(std::move(*texts));
    currentTexts() = shared;
    setTextTranslator([shared](const QString& text) { return LookupTranslation(*shared, text); });
}

std::shared_ptr<const LanguageTexts> CurrentLanguageTexts()
{
    return currentTexts();
}

QString CurrentLanguageFile()
{
    return currentLanguageFile();
}

} // namespace vq
