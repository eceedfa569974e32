// The font dialog with a colour button, and the service's answer for a service that knows only
// plain fonts.
#include "support/FakeDialogService.h"
#include "utils/ui/FontColorDialog.h"

#include <QPushButton>
#include <QTest>

using namespace vq;

namespace {

// A service written before fonts came with colours: it only overrides font().
class FontOnlyService : public test::FakeDialogService
{
public:
    std::optional<FontChoice> fontWithColor(QWidget* parent, const QFont& initial,
                                            const QColor& color) override
    {
        return DialogService::fontWithColor(parent, initial, color);
    }
    std::optional<QFont> font(QWidget*, const QFont&) override { return fontAnswer; }
    std::optional<QFont> fontAnswer;
};

} // namespace

class TestFontColorDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void colourButtonPicksTheColour()
    {
        test::FakeDialogService dialogs;
        const QFont initial(QStringLiteral("DejaVu Sans"), 15);
        FontColorDialog dialog(initial, Qt::blue);
        QCOMPARE(dialog.selectedFont().family(), initial.family());
        QCOMPARE(dialog.selectedFont().pointSize(), 15);
        auto* button = dialog.findChild<QPushButton*>(QStringLiteral("ColorButton"));
        dialogs.colorAnswer = QColor(Qt::darkGreen);
        button->click();
        QCOMPARE(dialogs.lastColor, QColor(Qt::blue)); // preset with the figure's colour
        QCOMPARE(dialog.selectedColor(), QColor(Qt::darkGreen));
        dialogs.colorAnswer.reset();
        button->click(); // Cancel keeps the colour
        QCOMPARE(dialog.selectedColor(), QColor(Qt::darkGreen));
    }

    void plainFontServiceKeepsTheColour()
    {
        FontOnlyService dialogs;
        QVERIFY(!dialogs.fontWithColor(nullptr, QFont(), Qt::red));
        dialogs.fontAnswer = QFont(QStringLiteral("DejaVu Serif"), 9);
        const std::optional<FontChoice> chosen = dialogs.fontWithColor(nullptr, QFont(), Qt::red);
        QVERIFY(chosen);
        QCOMPARE(chosen->font.pointSize(), 9);
        QCOMPARE(chosen->color, QColor(Qt::red));
    }
};

QTEST_MAIN(TestFontColorDialog)
#include "tst_fontcolordialog.moc"
