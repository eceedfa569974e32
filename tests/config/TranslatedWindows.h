// The windows the shipped language files must translate, each made as the program makes it.
#pragma once

#include "config/SetupSettings.h"
#include "config/ZkIniFile.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace vq::test {

// What a window needs to be made: a settings store without a language (the windows stay in
// English), a program folder without language files, and the main window's setting fields.
struct TranslatedWindowContext
{
    TZkIniFile& ini;
    QString programFolder; // ends with "/"
    MainWindowSettingFields& fields;
};

using TranslatedWindowFactory =
    std::function<std::unique_ptr<QWidget>(TranslatedWindowContext& context)>;

struct TranslatedWindow
{
    QString name;
    TranslatedWindowFactory make;
};

// Every registered window, in registration order.
const QList<TranslatedWindow>& translatedWindows();

// Registers a window: one static object per window, in its own file of tests/config/windows/.
struct RegisterTranslatedWindow
{
    RegisterTranslatedWindow(const QString& name, TranslatedWindowFactory make);
};

} // namespace vq::test
