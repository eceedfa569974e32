// The windows of choosing QSOs and marking the printed ones sent: the selection dialog's counts
// and the question after printing.
#include "print/PrintComposition.h"
#include "print/ui/QsoSelectionForm.h"
#include "print/ui/SentMarkingQuestion.h"
#include "qso/AdifReader.h"
#include "qso/CountryResolver.h"
#include "qso/QsoSelectionText.h"
#include "qso/QsoTable.h"
#include "qso/ZkTable.h"
#include "support/FakeDialogService.h"
#include "support/RecordingMessageSink.h"
#include "support/TestPaths.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vq;

namespace {

// Four QSOs: requested on 20 m, sent on 40 m, queued on 20 m by bureau, and one without QSL_SENT.
const QByteArray kLog = "<EOH>\n"
                        "<CALL:6>DL1ABC<QSO_DATE:8>20240101<TIME_ON:4>1000<BAND:3>20m"
                        "<QSL_SENT:1>R<EOR>\n"
                        "<CALL:6>DL1ABC<QSO_DATE:8>20240102<TIME_ON:4>1000<BAND:3>40m"
                        "<QSL_SENT:1>Y<EOR>\n"
                        "<CALL:5>9A2XY<QSO_DATE:8>20240103<TIME_ON:4>1000<FREQ:6>14.020"
                        "<QSL_SENT:1>Q<QSL_SENT_VIA:1>B<EOR>\n"
                        "<CALL:5>K1ABC<QSO_DATE:8>20240104<TIME_ON:4>1000<BAND:3>20m<EOR>\n";

// Tests the QSO selection dialog's live counts and the question that marks printed QSOs as sent,
// both working on the same four-QSO log.
class TestQsoSelectionForm : public QObject
{
    Q_OBJECT

private slots:
    void countsFollowTheCriteria();
    void questionAfterPrinting_data();
    void questionAfterPrinting();

private:
    // A default-constructed resolver shared by both tests and handed to countSelection and
    // convertAdifText.
    CountryResolver mResolver;
};

void TestQsoSelectionForm::countsFollowTheCriteria()
{
    AdifConversionSettings settings;
    settings.qsoCountOnQsl = 3;
    // The form starts from an empty selection and calls this back to recount kLog for whatever the
    // form currently shows; settings.selection points at the callback's argument, so it is only
    // valid during that call.
    TQsoSelectionForm form(QsoSelection(), [&](const QsoSelection& selection) {
        settings.selection = &selection;
        const SelectionCounts counts = countSelection(kLog, mResolver, settings);
        return SelectionCountText(counts.selected, counts.total, counts.cards);
    });
    // With up to 3 QSOs per card, DL1ABC's two QSOs share one card and 9A2XY and K1ABC take one
    // each: 4 QSOs on 3 cards.
    QCOMPARE(form.CountLabel->text(), QString("4 of 4 QSOs selected, on 3 cards"));
    form.RequestedButton->click();
    // Requested keeps the R and Q QSOs, DL1ABC on 20 m and 9A2XY, each on its own card.
    QCOMPARE(form.CountLabel->text(), QString("2 of 4 QSOs selected, on 2 cards"));
    QVERIFY(form.QslSentBoxes[2]->isChecked() && form.QslSentBoxes[3]->isChecked());
    form.ViaBoxes[0]->setChecked(true); // bureau only
    // Only 9A2XY carries QSL_SENT_VIA B.
    QCOMPARE(form.CountLabel->text(), QString("1 of 4 QSOs selected, on 1 cards"));
    form.NotSentButton->click();
    form.BandsEdit->setText("20m");
    // The three 20 m QSOs; 9A2XY has no BAND and counts as 20 m from its FREQ of 14.020.
    QCOMPARE(form.CountLabel->text(), QString("3 of 4 QSOs selected, on 3 cards"));
    form.BandsEdit->setText("21m"); // no band: nothing can be counted or accepted
    QVERIFY(!form.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
    form.BandsEdit->clear();
    form.FromEdit->setText("2024-01-03");
    QVERIFY(form.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
    // From the 3rd of January only 9A2XY and K1ABC remain.
    QCOMPARE(form.CountLabel->text(), QString("2 of 4 QSOs selected, on 2 cards"));
    form.AllButton->click();
    // All clears every criterion, so the selection equals a default-constructed one.
    QCOMPARE(form.selection(), QsoSelection());
}

// Rows give the answer to the question, whether the save dialog returns a file, and whether a
// marked file is then expected.
void TestQsoSelectionForm::questionAfterPrinting_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveChosen");
    QTest::addColumn<bool>("written");
    QTest::newRow("yes and a file") << kIdYes << true << true;
    QTest::newRow("no") << kIdNo << true << false;
    QTest::newRow("yes, then cancel the save dialog") << kIdYes << false << false;
}

// Cards 2 and 3 of four printed: their QSOs, and only theirs, are marked in the new file.
void TestQsoSelectionForm::questionAfterPrinting()
{
    QFETCH(int, answer);
    QFETCH(bool, saveChosen);
    QFETCH(bool, written);
    QTemporaryDir dir;
    const QString logFile = dir.filePath("log.adi");
    TZkTable table;
    CreateQsoTable(table);
    AdifConversionSettings settings;
    settings.sortOption = kSortNone;
    // keepCardQsos makes the conversion fill cardQsos, which the input passes to AskToMarkSent.
    settings.keepCardQsos = true;
    settings.regionFile = test::dataPath("qso/oblast.dat");
    test::RecordingMessageSink messages;
    // The reply the sink gives when the question is asked.
    messages.answer = answer;
    const AdifConversionResult converted = convertAdifText(kLog, table, mResolver, settings);
    PrintDocument document;
    document.RecordCount = table.RecordCount();
    test::FakeDialogService dialogs;
    const QString target = dir.filePath("log-sent.adi");
    // An empty path stands for a cancelled save dialog.
    dialogs.saveAnswer = saveChosen ? target : QString();
    const SentMarkingInput input{logFile, kLog, converted.cardQsos.get(), &document, "B"};
    // Zero-based indices 1 and 2 are cards 2 and 3 of the four: the already-sent 40 m QSO and
    // 9A2XY's queued one; "B" is the route written onto marked QSOs.
    QCOMPARE(AskToMarkSent(nullptr, input, {1, 2}), written);
    // The question is asked in every row, before any save dialog.
    QCOMPARE(messages.texts().value(0), QString("Mark the 2 printed QSOs as sent?"));
    QCOMPARE(QFile::exists(target), written);
    if (!written)
        return;
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray marked = file.readAll();
    QCOMPARE(marked.count("<QSL_SENT:1>Y"), 2); // the sent QSO and the queued one, now sent
    QVERIFY(marked.contains("<QSL_SENT:1>R"));  // card 1 was not printed
    // 9A2XY already had B; the 40 m QSO gets it from the input.
    QCOMPARE(marked.count("<QSL_SENT_VIA:1>B"), 2);
}

} // namespace

QTEST_MAIN(TestQsoSelectionForm)
#include "tst_qsoselectionform.moc"
