// Qt's own texts in the language of the chosen language file.
#include "config/QtTranslations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace vq {
namespace {

std::unique_ptr<QTranslator>& installedTranslator()
{
    // Owns the installed translator, if any, so it can be removed from the application before it
    // is destroyed.
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

void removeInstalledTranslator()
{
    if (installedTranslator())
        QCoreApplication::removeTranslator(installedTranslator().get());
    installedTranslator().reset();
}

} // namespace

std::optional<QLocale::Language> languageOfLanguageFile(const QString& path)
{
    // The base name must be a language name as QLocale writes it in English, e.g. "Russian.lng"
    // gives Russian; case is ignored.
    const QString name = QFileInfo(path).completeBaseName();
    if (name.isEmpty())
        return std::nullopt;
    for (int code = QLocale::AnyLanguage + 1; code <= QLocale::LastLanguage; ++code) {
        const auto language = static_cast<QLocale::Language>(code);
        if (QLocale::languageToString(language).compare(name, Qt::CaseInsensitive) == 0)
            return language;
    }
    return std::nullopt;
}

void followLanguageWithQtTexts(const QString& languageFile)
{
    // Without an application object no translator can be installed, so nothing changes.
    if (!QCoreApplication::instance())
        return;
    // The old translator goes first. A file of no known language, or one whose Qt texts cannot be
    // loaded, then leaves Qt's texts untranslated.
    removeInstalledTranslator();
    const std::optional<QLocale::Language> language = languageOfLanguageFile(languageFile);
    if (!language)
        return;
    auto translator = std::make_unique<QTranslator>();
    // Tries qtbase_ru_RU.qm, then qtbase_ru.qm: Debian ships the language-only files.
    if (!translator->load(QLocale(*language), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    installedTranslator() = std::move(translator);
}

} // namespace vq
