/*
 * Edits one output's PrinterCalibration, read from and written to the ini settings under
 * outputName. Four spin boxes hold the offsets in mm and the scales in percent. Each change
 * repaints a preview that calls back into calibration() for the live values and draws the
 * crosshair through calibrationTransform. OK stores the values before accepting, and Cancel stores
 * nothing. edit runs the dialog modally and reports whether OK was pressed.
 */
#include "CalibrationDialog.h"

#include "config/LanguageFile.h"
#include "config/ZkIniFile.h"
#include "config/ui/TranslateForm.h"
#include "print/PageCalibration.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>

namespace vq {
namespace {

// The top-left crosshair of the calibration page (20 mm in) and the 40 x 40 mm around it,
// enlarged: where it is drawn in grey, where the calibration prints it in red.
class CalibrationPreview : public QWidget
{
public:
    // Holds a function rather than values, so every repaint reads the dialog's current fields.
    explicit CalibrationPreview(std::function<PrinterCalibration()> calibration, QWidget* parent)
        : QWidget(parent)
        , mCalibration(std::move(calibration))
    {
        // 40 mm at 5 pixels per mm gives a 200 x 200 pixel widget.
        setFixedSize(int(kWindowMM * kPixelsPerMM), int(kWindowMM * kPixelsPerMM));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(QPen(Qt::lightGray, 1, Qt::DashLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        // The identity transform gives the grey crosshair at its drawn place; the red one goes
        // through the calibration, so their distance shows the correction.
        crosshair(painter, QTransform(), Qt::gray);
        crosshair(painter, calibrationTransform(mCalibration(), 1, 1), Qt::red);
    }

private:
    static constexpr double kWindowMM = 40;
    static constexpr double kCentreMM = 20;
    static constexpr double kPixelsPerMM = 5;

    void crosshair(QPainter& painter, const QTransform& calibration, const QColor& color)
    {
        // The window shows page millimetres from kCentreMM - kWindowMM / 2 = 0 onward. With the
        // identity transform, (20, 20) mm becomes (20 - 0) * 5 = (100, 100) px, the widget's
        // centre.
        const QPointF centre = calibration.map(QPointF(kCentreMM, kCentreMM));
        const QPointF shown =
            (centre - QPointF(kCentreMM - kWindowMM / 2, kCentreMM - kWindowMM / 2)) * kPixelsPerMM;
        // Each arm reaches 6 mm, 30 px, from the centre.
        const double arm = 6 * kPixelsPerMM;
        painter.setPen(QPen(color, 2));
        painter.drawLine(shown - QPointF(arm, 0), shown + QPointF(arm, 0));
        painter.drawLine(shown - QPointF(0, arm), shown + QPointF(0, arm));
    }

    std::function<PrinterCalibration()> mCalibration;
};

// Two decimals, and `step` is added or taken away on each arrow press.
QDoubleSpinBox* valueField(double minimum, double maximum, double step, const QString& suffix,
                           QWidget* parent)
{
    auto* field = new QDoubleSpinBox(parent);
    field->setRange(minimum, maximum);
    field->setDecimals(2);
    field->setSingleStep(step);
    field->setSuffix(suffix);
    return field;
}

} // namespace

// The four fields are declared, and so initialised, before mPreview, whose lambda reads them
// through calibration().
CalibrationDialog::CalibrationDialog(TZkIniFile& settings, const QString& outputName,
                                     QWidget* parent)
    : QDialog(parent)
    , mSettings(settings)
    , mOutputName(outputName)
    , mOffsetX(valueField(kMinCalibrationOffsetMM, kMaxCalibrationOffsetMM, 0.1,
                          QStringLiteral(" mm"), this))
    , mOffsetY(valueField(kMinCalibrationOffsetMM, kMaxCalibrationOffsetMM, 0.1,
                          QStringLiteral(" mm"), this))
    , mScaleX(valueField(kMinCalibrationScalePercent, kMaxCalibrationScalePercent, 0.1,
                         QStringLiteral(" %"), this))
    , mScaleY(valueField(kMinCalibrationScalePercent, kMaxCalibrationScalePercent, 0.1,
                         QStringLiteral(" %"), this))
    , mPreview(new CalibrationPreview([this] { return calibration(); }, this))
{
    setObjectName(QStringLiteral("CalibrationDialog"));
    setWindowTitle(QStringLiteral("Printer calibration"));
    // QDoubleSpinBox::setValue clamps a stored value that lies outside the field's range.
    const PrinterCalibration stored = readCalibration(settings, outputName);
    mOffsetX->setValue(stored.offsetXMM);
    mOffsetY->setValue(stored.offsetYMM);
    mScaleX->setValue(stored.scaleXPercent);
    mScaleY->setValue(stored.scaleYPercent);
    for (QDoubleSpinBox* field : {mOffsetX, mOffsetY, mScaleX, mScaleY})
        connect(field, &QDoubleSpinBox::valueChanged, mPreview, qOverload<>(&QWidget::update));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // Stored before accept() so the settings hold the new values once exec() returns.
        store();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    auto* printer = new QLabel(outputName, this);
    layout->addRow(new QLabel(QStringLiteral("Printer:"), this), printer);
    layout->addRow(new QLabel(QStringLiteral("Move right:"), this), mOffsetX);
    layout->addRow(new QLabel(QStringLiteral("Move down:"), this), mOffsetY);
    layout->addRow(new QLabel(QStringLiteral("Scale across:"), this), mScaleX);
    layout->addRow(new QLabel(QStringLiteral("Scale down:"), this), mScaleY);
    layout->addRow(new QLabel(QStringLiteral("Crosshair at 20 / 20 mm: grey as drawn, red as "
                                             "printed (5 times enlarged)"),
                              this));
    layout->addRow(mPreview);
    layout->addRow(buttons);
    TranslateForm(this, CurrentLanguageFile());
}

PrinterCalibration CalibrationDialog::calibration() const
{
    // The braces fill PrinterCalibration in its member order: offset X, offset Y, scale X, scale
    // Y.
    return {mOffsetX->value(), mOffsetY->value(), mScaleX->value(), mScaleY->value()};
}

void CalibrationDialog::store()
{
    writeCalibration(mSettings, mOutputName, calibration());
}

// A stack dialog whose exec() blocks; the result is true only through the OK path, which has
// already called store().
bool CalibrationDialog::edit(TZkIniFile& settings, const QString& outputName, QWidget* parent)
{
    CalibrationDialog dialog(settings, outputName, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace vq
