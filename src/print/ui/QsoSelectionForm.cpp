/*
 * Builds the QSO selection dialog from three panels: QSL-sent checkboxes with preset buttons,
 * sent-via checkboxes, and text fields for dates, bands, modes and station call. It keeps the
 * count label and the OK button in step with those panels. Every toggle and text change calls
 * recount, which rebuilds a QsoSelection through selection() and passes it to the counter given at
 * construction. A choice that does not parse disables OK. showSelection writes a selection into
 * the widgets with mShowing set, so the change signals it fires do not each recount, then recounts
 * once.
 */
#include "QsoSelectionForm.h"

#include "config/LanguageFile.h"
#include "config/ui/TranslateForm.h"
#include "qso/QsoSelectionText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {
namespace {

// Box i of each panel stands for name i here and for bit 1 << i of its set; the last name only
// sizes the loop, since its box is relabelled "Empty" after creation.
constexpr const char* kQslSentNames[] = {"Y", "N", "R", "Q", "I", "empty"};
constexpr const char* kViaNames[] = {"B", "D", "E", "M", "empty"};

// The set of the checked boxes; none checked is every value, as all checked is.
template<std::size_t N> std::uint8_t checkedSet(QCheckBox* const (&boxes)[N], std::uint8_t all)
{
    std::uint8_t set = 0;
    for (std::size_t i = 0; i < N; ++i)
        if (boxes[i]->isChecked())
            set |= std::uint8_t(1 << i);
    // Example: only boxes 1 and 3 checked gives 0b1010 = 10; no box checked gives `all`, so an
    // empty choice reads the same as the full set.
    return set == 0 ? all : set;
}

// Box i is checked exactly when bit i of `set` is; bits at or above N are ignored, and
// showSelection passes 0 for the All value so a full set shows with no box ticked.
template<std::size_t N> void checkSet(QCheckBox* const (&boxes)[N], std::uint8_t set)
{
    for (std::size_t i = 0; i < N; ++i)
        boxes[i]->setChecked(set & (1 << i));
}

// The parsed value of a text field, `open` when it is empty.
template<typename T, typename Parse>
std::optional<T> fieldValue(const QLineEdit* edit, Parse parse, T open, QString* error)
{
    // A blank or whitespace-only field never reaches the parser and yields `open` (0 or an empty
    // list); otherwise the untrimmed text is parsed and the parser's result decides.
    if (edit->text().trimmed().isEmpty())
        return open;
    return parse(edit->text(), error);
}

} // namespace

TQsoSelectionForm::TQsoSelectionForm(const QsoSelection& initial, Counter counter, QWidget* parent)
    : QDialog(parent)
    , mCounter(std::move(counter))
{
    setObjectName(QStringLiteral("QsoSelectionForm"));
    setWindowTitle(QStringLiteral("Select QSOs"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createQslSent());
    layout->addWidget(createVia());
    layout->addWidget(createFields());
    CountLabel = new QLabel(this);
    layout->addWidget(CountLabel);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(Buttons);
    // The preset buttons exist only after createQslSent has run above, so they are connected here
    // rather than before the panels are built.
    connect(RequestedButton, &QPushButton::clicked, this,
            [this] { showSelection(QsoSelection::requestedOrQueued()); });
    connect(NotSentButton, &QPushButton::clicked, this,
            [this] { showSelection(QsoSelection::notSentYet()); });
    connect(AllButton, &QPushButton::clicked, this, [this] { showSelection(QsoSelection()); });
    TranslateForm(this, CurrentLanguageFile());
    // Runs last, so every widget and the OK button exist when it first recounts; this also sets
    // the first count text and OK state.
    showSelection(initial);
}

QWidget* TQsoSelectionForm::createQslSent()
{
    auto* box = new QGroupBox(QStringLiteral("QSL sent (QSL_SENT)"), this);
    auto* layout = new QVBoxLayout(box);
    auto* values = new QHBoxLayout;
    // The loop runs over the name table, which has as many entries as QslSentBoxes (six); each box
    // recounts when toggled.
    for (std::size_t i = 0; i < std::size(kQslSentNames); ++i) {
        QslSentBoxes[i] = new QCheckBox(QString::fromLatin1(kQslSentNames[i]), box);
        values->addWidget(QslSentBoxes[i]);
        connect(QslSentBoxes[i], &QCheckBox::toggled, this, &TQsoSelectionForm::recount);
    }
    QslSentBoxes[5]->setText(QStringLiteral("Empty"));
    layout->addLayout(values);
    auto* presets = new QHBoxLayout;
    RequestedButton = new QPushButton(QStringLiteral("Requested or queued"), box);
    NotSentButton = new QPushButton(QStringLiteral("Not sent yet"), box);
    AllButton = new QPushButton(QStringLiteral("All QSOs"), box);
    for (QPushButton* button : {RequestedButton, NotSentButton, AllButton})
        presets->addWidget(button);
    layout->addLayout(presets);
    return box;
}

QWidget* TQsoSelectionForm::createVia()
{
    auto* box = new QGroupBox(QStringLiteral("Sent via (QSL_SENT_VIA)"), this);
    auto* layout = new QHBoxLayout(box);
    // The five via boxes follow the same pattern, so box i maps to bit i of sentVia.
    for (std::size_t i = 0; i < std::size(kViaNames); ++i) {
        ViaBoxes[i] = new QCheckBox(QString::fromLatin1(kViaNames[i]), box);
        layout->addWidget(ViaBoxes[i]);
        connect(ViaBoxes[i], &QCheckBox::toggled, this, &TQsoSelectionForm::recount);
    }
    ViaBoxes[4]->setText(QStringLiteral("Empty"));
    // Kept apart from the via set and read into its own noElectronic flag.
    NoElectronicBox = new QCheckBox(QStringLiteral("Leave out electronic (E)"), box);
    connect(NoElectronicBox, &QCheckBox::toggled, this, &TQsoSelectionForm::recount);
    layout->addWidget(NoElectronicBox);
    return box;
}

QWidget* TQsoSelectionForm::createFields()
{
    auto* fields = new QWidget(this);
    auto* form = new QFormLayout(fields);
    FromEdit = new QLineEdit(fields);
    ToEdit = new QLineEdit(fields);
    BandsEdit = new QLineEdit(fields);
    ModesEdit = new QLineEdit(fields);
    StationCallEdit = new QLineEdit(fields);
    FromEdit->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    ToEdit->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    BandsEdit->setPlaceholderText(QStringLiteral("20m,40m"));
    ModesEdit->setPlaceholderText(QStringLiteral("CW,SSB"));
    form->addRow(QStringLiteral("From date"), FromEdit);
    form->addRow(QStringLiteral("To date"), ToEdit);
    form->addRow(QStringLiteral("Bands"), BandsEdit);
    form->addRow(QStringLiteral("Modes"), ModesEdit);
    form->addRow(QStringLiteral("Station call"), StationCallEdit);
    // Each keystroke in any text field recounts, so the count and OK state follow the typing.
    for (QLineEdit* edit : {FromEdit, ToEdit, BandsEdit, ModesEdit, StationCallEdit})
        connect(edit, &QLineEdit::textChanged, this, &TQsoSelectionForm::recount);
    return fields;
}

void TQsoSelectionForm::showSelection(const QsoSelection& selection)
{
    // The setters below fire toggled and textChanged many times; mShowing makes recount ignore
    // them, so the counter never sees a half-written mix of old and new values.
    mShowing = true;
    // The All value is shown as no box ticked, which checkedSet reads back as All again.
    checkSet(QslSentBoxes, selection.qslSent == qslsent::All ? 0 : selection.qslSent);
    checkSet(ViaBoxes, selection.sentVia == sentvia::All ? 0 : selection.sentVia);
    NoElectronicBox->setChecked(selection.noElectronic);
    FromEdit->setText(selectionDateText(selection.fromDate));
    ToEdit->setText(selectionDateText(selection.toDate));
    BandsEdit->setText(bandListText(selection.bands));
    ModesEdit->setText(modeListText(selection.modes));
    StationCallEdit->setText(QString::fromLatin1(selection.stationCall));
    mShowing = false;
    recount();
}

std::optional<QsoSelection> TQsoSelectionForm::selection() const
{
    QsoSelection s;
    QString error;
    s.qslSent = checkedSet(QslSentBoxes, qslsent::All);
    s.sentVia = checkedSet(ViaBoxes, sentvia::All);
    s.noElectronic = NoElectronicBox->isChecked();
    // All four parses share one error string, which selection() does not pass on; only their
    // success matters here.
    const auto from = fieldValue(FromEdit, parseSelectionDate, 0, &error);
    const auto to = fieldValue(ToEdit, parseSelectionDate, 0, &error);
    const auto bands = fieldValue(BandsEdit, parseBandList, std::uint64_t(0), &error);
    const auto modes = fieldValue(ModesEdit, parseModeList, QList<QByteArray>(), &error);
    // One bad text field makes the whole choice nullopt, even when the other fields are valid.
    if (!from || !to || !bands || !modes)
        return std::nullopt;
    s.fromDate = *from;
    s.toDate = *to;
    s.bands = *bands;
    s.modes = *modes;
    // The station call is not parsed and cannot fail; it is trimmed and upper-cased, and a blank
    // field gives an empty value.
    s.stationCall = StationCallEdit->text().trimmed().toUpper().toLatin1();
    return s;
}

void TQsoSelectionForm::recount()
{
    // Set only inside showSelection, which recounts once itself at its end.
    if (mShowing)
        return;
    const std::optional<QsoSelection> chosen = selection();
    // OK is enabled only for a valid choice, and the counter is called only then; otherwise the
    // label shows the fixed error text.
    Buttons->button(QDialogButtonBox::Ok)->setEnabled(chosen.has_value());
    CountLabel->setText(chosen ? mCounter(*chosen) : QStringLiteral("Not a date, band or mode"));
}

} // namespace vq
