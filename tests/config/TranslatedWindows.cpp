/*
 * Collects named window factories in one function-local list, built on first use, so objects
 * registering during static initialization find it ready.
 */
#include "TranslatedWindows.h"

namespace vq::test {
namespace {

QList<TranslatedWindow>& registry()
{
    static QList<TranslatedWindow> windows;
    return windows;
}

} // namespace

const QList<TranslatedWindow>& translatedWindows()
{
    return registry();
}

RegisterTranslatedWindow::RegisterTranslatedWindow(const QString& name,
                                                   TranslatedWindowFactory make)
{
    registry().append({name, std::move(make)});
}

} // namespace vq::test
